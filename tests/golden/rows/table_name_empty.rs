//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", table_name = "")]
struct Nameless {
    id: u64,
}
