//@ derive: FromValue
//@ manifest: enums_itself
#[zarvo(is_integer)]
enum Itself {
    A = 1,
}
