//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common")]
struct Ranked {
    id: i64,
    _1st: i64,
}
