//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", bound = "")]
struct Wrapped<T> {
    inner: T,
}
