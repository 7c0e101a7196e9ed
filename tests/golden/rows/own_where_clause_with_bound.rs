//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", bound = "K: Clone")]
struct Keyed<K>
where
    K: Clone + Default,
{
    key: K,
}
