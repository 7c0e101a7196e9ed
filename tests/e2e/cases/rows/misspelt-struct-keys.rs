//@ compile-fail
// Unrecognised keys on the struct, each with the key it resembles.
use zarvo_derive::FromRow;

#[derive(FromRow)]
#[zarvo(table = "users")]
pub struct User {
    id: i64,
}

#[derive(FromRow)]
#[zarvo(rename = "users")]
pub struct Renamed {
    id: i64,
}

#[derive(FromRow)]
#[zarvo(crate = "zarvo_common")]
pub struct Krate {
    id: i64,
}
