use std::convert::TryFrom;

use crate::json::{self, FromJson};
use crate::prelude::FromValue;
use crate::{FromValueError, Value};

/// A column value that holds a JSON document of `T`.
#[derive(Debug, Clone, PartialEq)]
pub struct Deserialized<T>(pub T);

/// Intermediate of `Deserialized<T>`: the document read, and the value it was
/// read from, which a rollback gives back unchanged.
#[derive(Debug, Clone, PartialEq)]
pub struct DeserializedIr<T> {
    value: T,
    output: Value,
}

impl<T> DeserializedIr<T> {
    pub fn commit(self) -> Deserialized<T> {
        Deserialized(self.value)
    }

    pub fn rollback(self) -> Value {
        self.output
    }
}

impl<T: FromJson> TryFrom<Value> for DeserializedIr<T> {
    type Error = FromValueError;

    fn try_from(v: Value) -> Result<Self, FromValueError> {
        let document = match &v {
            Value::Bytes(bytes) => std::str::from_utf8(bytes).ok().and_then(json::parse),
            _ => None,
        };
        match document.as_ref().and_then(T::from_json) {
            Some(value) => Ok(DeserializedIr { value, output: v }),
            None => Err(FromValueError(v)),
        }
    }
}

impl<T> From<DeserializedIr<T>> for Deserialized<T> {
    fn from(ir: DeserializedIr<T>) -> Self {
        ir.commit()
    }
}

impl<T> From<DeserializedIr<T>> for Value {
    fn from(ir: DeserializedIr<T>) -> Value {
        ir.rollback()
    }
}

impl<T: FromJson> FromValue for Deserialized<T> {
    type Intermediate = DeserializedIr<T>;
}
