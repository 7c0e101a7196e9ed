//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common")]
struct Page<'a, #[cfg(all())] T: Clone + 'a = i32, const N: usize = 3> {
    title: &'a str,
    items: [T; N],
}
