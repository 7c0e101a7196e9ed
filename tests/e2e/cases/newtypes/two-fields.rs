//@ compile-fail
// Two fields are no newtype, whatever the options say.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(serialize_with = f)]
pub struct Pair(pub u8, u8);
