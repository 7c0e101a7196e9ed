//@ run
// A newtype over a type whose intermediate does not convert back into a
// value still compiles, and converts one way.
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

fn meters_from_value(v: Value) -> Result<f64, FromValueError> {
    match v {
        Value::Double(x) if x >= 0.0 => Ok(x),
        v => Err(FromValueError(v)),
    }
}

#[derive(Debug, PartialEq, FromValue)]
#[zarvo(deserialize_with = meters_from_value)]
struct Meters(f64);

#[derive(Debug, PartialEq, FromValue)]
struct Distance(Meters);

fn main() {
    assert_eq!(Distance::from_value_opt(Value::Double(2.5)), Ok(Distance(Meters(2.5))));
    assert_eq!(Distance::from_value_opt(Value::Double(-1.0)), Err(FromValueError(Value::Double(-1.0))));
    println!("{:?}", Distance::from_value(Value::Double(0.5)));
}
