//@ compile-fail
// A problem in the list ends the derive before the option check.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(serialize_with = to_value, bounds = "T: Copy")]
pub struct Id(u64);
