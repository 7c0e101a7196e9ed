//@ compile-fail
// A problem of the struct's options is reported alone: no field is read.
use zarvo_derive::FromRow;

#[derive(FromRow)]
#[zarvo(table = "users")]
pub struct User {
    #[zarvo(unknown)]
    id: i64,
}
