//! `FromValue` for the common Rust types.

use std::convert::TryFrom;
use std::str::FromStr;

use crate::prelude::FromValue;
use crate::{FromValueError, Value};

/// Intermediate of the plain types: the converted value together with the
/// value it came from, so that a rollback gives back exactly what was taken
/// (a number sent as text goes back as text).
#[derive(Debug, Clone, PartialEq)]
pub struct ParseIr<T> {
    value: T,
    output: Value,
}

impl<T> ParseIr<T> {
    pub fn commit(self) -> T {
        self.value
    }

    pub fn rollback(self) -> Value {
        self.output
    }
}

impl<T> From<ParseIr<T>> for Value {
    fn from(ir: ParseIr<T>) -> Value {
        ir.output
    }
}

/// Text of a value sent in the text protocol, where numbers come as bytes.
fn text_of(v: &Value) -> Option<&str> {
    match v {
        Value::Bytes(bytes) => std::str::from_utf8(bytes).ok(),
        _ => None,
    }
}

fn parse_integer<T>(v: &Value) -> Option<T>
where
    T: TryFrom<i64> + TryFrom<u64> + FromStr,
{
    match *v {
        Value::Int(x) => T::try_from(x).ok(),
        Value::UInt(x) => T::try_from(x).ok(),
        _ => text_of(v)?.parse().ok(),
    }
}

fn parse_f64(v: &Value) -> Option<f64> {
    match *v {
        Value::Double(x) => Some(x),
        _ => text_of(v)?.parse().ok(),
    }
}

/// A double is taken only when it is exactly a float.
fn parse_f32(v: &Value) -> Option<f32> {
    match *v {
        Value::Double(x) if x.is_nan() || (x as f32) as f64 == x => Some(x as f32),
        Value::Double(_) => None,
        _ => text_of(v)?.parse().ok(),
    }
}

fn parse_bool(v: &Value) -> Option<bool> {
    match parse_integer::<u8>(v)? {
        0 => Some(false),
        1 => Some(true),
        _ => None,
    }
}

fn parse_string(v: &Value) -> Option<String> {
    text_of(v).map(String::from)
}

fn parse_bytes(v: &Value) -> Option<Vec<u8>> {
    match v {
        Value::Bytes(bytes) => Some(bytes.clone()),
        _ => None,
    }
}

macro_rules! from_value_through_parse_ir {
    ($($ty:ty => $parse:expr,)*) => {$(
        impl TryFrom<Value> for ParseIr<$ty> {
            type Error = FromValueError;

            fn try_from(v: Value) -> Result<Self, FromValueError> {
                match $parse(&v) {
                    Some(value) => Ok(ParseIr { value, output: v }),
                    None => Err(FromValueError(v)),
                }
            }
        }

        impl From<ParseIr<$ty>> for $ty {
            fn from(ir: ParseIr<$ty>) -> $ty {
                ir.value
            }
        }

        impl FromValue for $ty {
            type Intermediate = ParseIr<$ty>;
        }
    )*};
}

from_value_through_parse_ir! {
    i8 => parse_integer::<i8>,
    i16 => parse_integer::<i16>,
    i32 => parse_integer::<i32>,
    i64 => parse_integer::<i64>,
    isize => parse_integer::<isize>,
    u8 => parse_integer::<u8>,
    u16 => parse_integer::<u16>,
    u32 => parse_integer::<u32>,
    u64 => parse_integer::<u64>,
    usize => parse_integer::<usize>,
    f32 => parse_f32,
    f64 => parse_f64,
    bool => parse_bool,
    String => parse_string,
    Vec<u8> => parse_bytes,
}

/// Intermediate of `Value` itself: takes every value.
#[derive(Debug, Clone, PartialEq)]
pub struct ValueIr(pub Value);

impl TryFrom<Value> for ValueIr {
    type Error = FromValueError;

    fn try_from(v: Value) -> Result<Self, FromValueError> {
        Ok(ValueIr(v))
    }
}

impl From<ValueIr> for Value {
    fn from(ir: ValueIr) -> Value {
        ir.0
    }
}

impl FromValue for Value {
    type Intermediate = ValueIr;
}

/// Intermediate of `Option<T>`: `NULL` is `None`, anything else is `T`'s.
pub struct OptionIr<T: FromValue>(Option<T::Intermediate>);

impl<T: FromValue> TryFrom<Value> for OptionIr<T> {
    type Error = FromValueError;

    fn try_from(v: Value) -> Result<Self, FromValueError> {
        match v {
            Value::NULL => Ok(OptionIr(None)),
            v => T::Intermediate::try_from(v).map(|ir| OptionIr(Some(ir))),
        }
    }
}

impl<T: FromValue> From<OptionIr<T>> for Option<T> {
    fn from(ir: OptionIr<T>) -> Option<T> {
        ir.0.map(Into::into)
    }
}

impl<T: FromValue> From<OptionIr<T>> for Value
where
    T::Intermediate: Into<Value>,
{
    fn from(ir: OptionIr<T>) -> Value {
        ir.0.map_or(Value::NULL, Into::into)
    }
}

impl<T: FromValue> FromValue for Option<T> {
    type Intermediate = OptionIr<T>;
}
