//@ compile-fail
//@ manifest: enums-without-runtime
// The runtime is not among the dependencies: every warning comes first,
// then the error, at the derive.
use zarvo_derive::FromValue;

#[derive(FromValue)]
enum Lost {
    A = 1,
    B = 3,
}
