//@ derive: FromValue
//@ manifest: enums_runtime
// The enum's generic parameters reach the builder and are never read: no
// implementation header or type lists them.
#[zarvo(is_string)]
enum Tagged<'a, T: Copy, const N: usize>
where
    T: Default,
{
    One,
}
