//@ compile-fail
// A field whose constant name would begin with a digit.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct Ranked {
    id: i64,
    _1st: i64,
}
