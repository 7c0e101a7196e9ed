//@ compile-fail
// `is_integer` and `is_string` together, from two attributes: the error at
// the first, the second marked on its own.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integer)]
#[zarvo(is_string = true)]
enum Both {
    A = 1,
}
