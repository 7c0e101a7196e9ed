//@ compile-fail
// `serialize_with` needs `deserialize_with`: the error stands at its value.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(crate_name = "zarvo_common", serialize_with = "to_value")]
pub struct Id(u64);
