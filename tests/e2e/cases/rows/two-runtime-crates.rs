//@ compile-fail
//@ manifest: rows-two-runtimes
// Two runtime crates among the dependencies and no `crate_name`.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct User {
    id: i64,
}
