//@ compile-fail
// The snake case of the name starts with a digit, so it gives no module name.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[allow(non_camel_case_types)]
pub struct _1st(u64);
