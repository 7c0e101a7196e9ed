//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common")]
struct Keyed<K>
where
    K: Clone + Default,
{
    key: K,
}
