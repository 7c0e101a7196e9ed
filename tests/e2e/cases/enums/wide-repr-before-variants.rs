//@ compile-fail
// The representation is refused before any variant is looked at.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(u128)]
enum Wide {
    A(u8),
}
