//@ compile-fail
// Braces without fields count as named fields.
use zarvo_derive::FromValue;

#[derive(FromValue)]
pub struct Empty {}
