//@ derive: FromRow
#[zarvo(crate_name = "crate")]
struct Local {
    id: i64,
}
