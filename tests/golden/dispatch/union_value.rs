//@ derive: FromValue
#[zarvo(not_read = 1)]
union U<T> {
    a: u32,
}
