//@ compile-fail
// Over a type whose intermediate has no way back, the newtype's has none.
use zarvo_common::Value;
use zarvo_common::{FromValueError};
use zarvo_derive::FromValue;

fn meters_from_value(v: Value) -> Result<f64, FromValueError> {
    match v {
        Value::Double(x) => Ok(x),
        v => Err(FromValueError(v)),
    }
}

#[derive(FromValue)]
#[zarvo(deserialize_with = meters_from_value)]
struct Meters(f64);

#[derive(FromValue)]
struct Distance(Meters);

pub fn back(ir: DistanceIr<Meters>) -> Value {
    Value::from(ir)
}
