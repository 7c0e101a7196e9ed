//@ derive: FromValue
//@ manifest: enums_runtime
// The representation is refused at its type name before any variant.
#[repr(C, i128)]
enum Wide {
    A(u8),
}
