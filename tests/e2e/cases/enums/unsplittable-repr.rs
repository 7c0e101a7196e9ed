//@ compile-fail
// A `repr` list that doesn't split into items; no variant is read.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(u8 u16)]
enum Broken {
    A(u8),
}
