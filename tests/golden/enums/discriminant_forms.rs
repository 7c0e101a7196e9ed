//@ derive: FromValue
//@ manifest: enums_runtime
// Literals of every radix, with separators and suffixes, bytes and doubled
// minus signs; an implicit discriminant counts on from the one before.
#[zarvo(is_integer)]
enum Forms {
    Hex = 0x1_0,
    Next,
    Octal = 0o22u8,
    Binary = 0b1_0011,
    Byte = b'a',
    Doubled = - -98,
    Wide = 1_000_000_000_000_000_000,
}
