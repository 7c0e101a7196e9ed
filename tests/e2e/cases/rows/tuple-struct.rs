//@ compile-fail
// A tuple struct is refused at `struct`, before any option is read.
use zarvo_derive::FromRow;

#[derive(FromRow)]
#[zarvo(no_such_option)]
pub struct Pair(i64, i64);
