//@ derive: FromRow
#[zarvo(is_integer)]
enum E {
    A,
}
