//@ compile-fail
// Only the first list-form attribute counts: the second one's problem is not
// reported, and its `deserialize_with` does not count.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(serialize_with = to_value)]
#[zarvo(deserialize_with = from_value, no_such_key)]
pub struct Id(u64);
