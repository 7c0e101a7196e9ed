//@ compile-fail
use zarvo_derive::FromValue;

#[derive(FromValue)]
pub struct Nothing;
