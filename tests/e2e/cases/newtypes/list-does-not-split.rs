//@ compile-fail
// A list that does not split into items: the item parser's error, at its token.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(deserialize_with = f; serialize_with = g)]
pub struct Id(u64);
