//@ compile-fail
// A variant without a discriminant, counted past the largest one allowed.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_string)]
#[repr(u64)]
enum Huge {
    Fits = 18446744073709551614,
    Next,
}
