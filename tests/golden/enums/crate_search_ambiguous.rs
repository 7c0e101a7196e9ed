//@ derive: FromValue
//@ manifest: enums_ambiguous
#[zarvo(is_integer)]
enum Twice {
    A = 1,
}
