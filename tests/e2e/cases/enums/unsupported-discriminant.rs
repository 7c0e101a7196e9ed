//@ compile-fail
// A discriminant named by a constant.
use zarvo_derive::FromValue;

const ONE: isize = 1;

#[derive(FromValue)]
#[zarvo(is_integer)]
enum Counted {
    A = ONE,
}
