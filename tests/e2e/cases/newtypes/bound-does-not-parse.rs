//@ compile-fail
// `bound` is parsed even on a struct without parameters, which ignores it.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(bound = "T: Copy, 1")]
pub struct Id(u64);
