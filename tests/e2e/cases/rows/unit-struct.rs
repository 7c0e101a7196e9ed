//@ compile-fail
// A unit struct is refused at `struct`.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct Marker;
