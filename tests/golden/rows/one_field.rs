//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common")]
pub struct User {
    id: i64,
}
