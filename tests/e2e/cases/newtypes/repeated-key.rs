//@ compile-fail
// The second `bound` is refused at its item.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(bound = "", deserialize_with = f, bound = "T: Copy")]
pub struct Id(u64);
