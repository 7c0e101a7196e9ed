//@ compile-fail
// Default mode: the first variant counts from zero and must ask for it.
use zarvo_derive::FromValue;

#[derive(FromValue)]
enum Plain {
    #[zarvo(allow_invalid_discriminants)]
    First,
    Second,
}
