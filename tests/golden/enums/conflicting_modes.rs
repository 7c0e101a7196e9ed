//@ derive: FromValue
//@ manifest: enums_runtime
// The option check comes before the representation is looked at.
#[zarvo(is_integer)]
#[zarvo(is_string)]
#[repr(u128)]
enum Both {
    A = 1,
}
