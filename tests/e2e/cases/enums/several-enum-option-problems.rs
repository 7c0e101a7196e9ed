//@ compile-fail
// Every problem of the enum's options in one error at the call site.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(foo, is_integer = 1)]
enum Several {
    A = 1,
}
