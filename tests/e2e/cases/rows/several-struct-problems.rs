//@ compile-fail
// Every problem of the struct's options in one error, at the call site.
use zarvo_derive::FromRow;

#[derive(FromRow)]
#[zarvo(table_name, rename_all = "snake")]
#[zarvo(bound = 1)]
pub struct User {
    id: i64,
}
