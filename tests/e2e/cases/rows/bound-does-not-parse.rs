//@ compile-fail
// `bound` holds generic-parameter declarations; a path is none.
use zarvo_derive::FromRow;

#[derive(FromRow)]
#[zarvo(bound = "T::Assoc: Clone")]
pub struct Keyed<T> {
    key: T,
}
