//@ compile-fail
//@ manifest: newtypes-two-runtimes
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(deserialize_with = from_value)]
pub struct Id<T>(T);
