//@ compile-fail
// A negated parenthesised number: refused at the parentheses.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integer)]
enum Counted {
    A = -(1),
}
