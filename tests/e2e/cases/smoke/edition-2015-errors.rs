//@ compile-fail
//@ edition: 2015
// In edition 2015 a path starting with `::` names the crate's own root, so
// the derives' errors must reach the user without one: each message stands
// at its option, as in every later edition.
extern crate zarvo_derive;

use zarvo_derive::{FromRow, FromValue};

#[derive(FromValue)]
#[zarvo(is_integr)]
enum Misspelt {
    A = 1,
}

#[derive(FromRow)]
pub struct Balance {
    #[zarvo(deserialize = "cents_from_value")]
    cents: i64,
}

#[derive(FromValue)]
#[zarvo(crate_name = "zarvo_common", serialize_with = to_value)]
pub struct Cents(i64);
