//@ compile-fail
// Every problem of the chosen attribute in one error, at that attribute.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(
    "literal",
    crate_name = 1,
    serialize = f
)]
pub struct Id(u64);
