use std::fmt;

/// One column value, as a database client receives it.
#[derive(Debug, Clone, PartialEq)]
pub enum Value {
    NULL,
    Bytes(Vec<u8>),
    Int(i64),
    UInt(u64),
    Double(f64),
}

/// A value that could not be converted, handed back whole.
#[derive(Debug, Clone, PartialEq)]
pub struct FromValueError(pub Value);

impl fmt::Display for FromValueError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(
            f,
            "Couldn't convert the value `{:?}` to a desired type",
            self.0
        )
    }
}

impl std::error::Error for FromValueError {}

macro_rules! value_from_number {
    ($($variant:ident($inner:ty) <= $($ty:ty),*;)*) => {$($(
        impl From<$ty> for Value {
            fn from(x: $ty) -> Value {
                Value::$variant(<$inner>::from(x))
            }
        }
    )*)*};
}

value_from_number! {
    Int(i64) <= i8, i16, i32, i64;
    UInt(u64) <= u8, u16, u32, u64;
    Double(f64) <= f32, f64;
}

impl From<bool> for Value {
    fn from(x: bool) -> Value {
        Value::Int(x as i64)
    }
}

impl From<&str> for Value {
    fn from(x: &str) -> Value {
        Value::Bytes(x.as_bytes().to_vec())
    }
}

impl From<String> for Value {
    fn from(x: String) -> Value {
        Value::Bytes(x.into_bytes())
    }
}

impl From<Vec<u8>> for Value {
    fn from(x: Vec<u8>) -> Value {
        Value::Bytes(x)
    }
}

impl<T: Into<Value>> From<Option<T>> for Value {
    fn from(x: Option<T>) -> Value {
        x.map_or(Value::NULL, Into::into)
    }
}
