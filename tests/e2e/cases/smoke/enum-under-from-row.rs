//@ compile-fail
// The row derive refuses an enum at its name, with the value derive's prefix.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub enum Status {
    Active,
    Retired,
}
