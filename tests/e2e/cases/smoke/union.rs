//@ compile-fail
// A union is refused at its name, whatever its options say.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(no_such_option)]
pub union Bits {
    int: u32,
    float: f32,
}
