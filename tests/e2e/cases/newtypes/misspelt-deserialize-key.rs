//@ compile-fail
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(deserialize = parse)]
pub struct Id(u64);
