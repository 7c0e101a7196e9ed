//@ compile-fail
//@ manifest: enums-ambiguous
// Two runtime crates among the dependencies and no `crate_name`.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integer)]
enum Twice {
    A = 1,
}
