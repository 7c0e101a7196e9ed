//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", bound = "T: FromValue + Clone, 'a: 'static, const N: usize,")]
struct Wrapped<'a, T> {
    inner: T,
    label: &'a str,
}
