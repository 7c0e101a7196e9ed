//@ compile-fail
use zarvo_derive::FromRow;

#[derive(FromRow)]
#[zarvo(crate_name = "zarvo²")]
pub struct Row {
    pub id: u64,
}
