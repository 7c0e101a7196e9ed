//@ compile-fail
// An unrecognised key, with the key it resembles.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(crate = "zarvo_common")]
pub struct Id(u64);
