//@ compile-fail
// 2^64 - 1 is out of reach even unsigned; the value below it passes.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integer)]
#[repr(u64)]
enum Huge {
    Fits = 18446744073709551614,
    TooLarge = 18446744073709551615,
}
