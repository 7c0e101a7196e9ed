//@ compile-fail
// A struct with named fields is refused at `struct`, before its options are read.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(no_such_key)]
pub struct Named {
    id: u64,
}
