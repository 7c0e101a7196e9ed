//@ compile-fail
//@ manifest: newtypes-no-runtime
// No runtime crate among the dependencies: the error comes at the call site.
use zarvo_derive::FromValue;

#[derive(FromValue)]
pub struct Id(u64);
