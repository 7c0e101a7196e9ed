//@ compile-fail
// `zarvo` written bare or with "=" is passed over; the list after them is read.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo]
#[zarvo = "ignored"]
#[zarvo(crate_name = "zarvo_common", deserialize = from_value)]
pub struct Id(u64);
