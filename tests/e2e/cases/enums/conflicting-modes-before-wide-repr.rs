//@ compile-fail
// The options are checked before the representation is looked at.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integer, is_string)]
#[repr(i128)]
enum Both {
    A = 1,
}
