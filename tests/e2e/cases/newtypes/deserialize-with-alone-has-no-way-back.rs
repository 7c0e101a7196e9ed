//@ compile-fail
// Without `serialize_with` the function form converts one way only: neither
// the struct nor its intermediate goes back into a value.
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

fn level_from_value(v: Value) -> Result<u8, FromValueError> {
    match v {
        Value::Int(x @ 0..=9) => Ok(x as u8),
        v => Err(FromValueError(v)),
    }
}

#[derive(FromValue)]
#[zarvo(deserialize_with = level_from_value)]
pub struct Level(u8);

pub fn from_struct(level: Level) -> Value {
    Value::from(level)
}

pub fn from_intermediate(ir: LevelIr) -> Value {
    Value::from(ir)
}
