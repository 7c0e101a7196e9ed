//@ compile-fail
// "½" is alphanumeric but cannot stand in an identifier.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(bound = "T½: Copy")]
pub struct Id<T>(T);
