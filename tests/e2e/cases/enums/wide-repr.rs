//@ compile-fail
// A 128-bit representation, refused at its type name.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integer)]
#[repr(i128)]
enum Wide {
    A = 1,
}
