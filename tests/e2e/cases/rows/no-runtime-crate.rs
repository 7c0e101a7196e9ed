//@ compile-fail
//@ manifest: rows-no-runtime
// No runtime crate among the dependencies: the error comes at the call site.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct User {
    id: i64,
}
