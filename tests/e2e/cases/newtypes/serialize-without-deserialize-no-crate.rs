//@ compile-fail
//@ manifest: newtypes-no-runtime
// The option check comes before the runtime crate is needed.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(serialize_with = to_value)]
pub struct Id<T>(T);
