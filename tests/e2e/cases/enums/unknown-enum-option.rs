//@ compile-fail
// A misspelt option of the enum, with the key it resembles; the variants
// are never reached.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_integr)]
enum Misspelt {
    A(u8),
}
