//! A minimal runtime under a library name of its own.
//!
//! ```
//! use zarvo_rt::{from_value, Value};
//!
//! #[derive(zarvo_derive::FromValue, Debug, PartialEq)]
//! #[repr(u8)]
//! enum Side {
//!     Left = 1,
//!     Right = 2,
//! }
//!
//! assert_eq!(from_value::<Side>(Value::Bytes(b"Left".to_vec())), Ok(Side::Left));
//! ```

#[derive(Debug, Clone, PartialEq)]
pub enum Value {
    Int(i64),
    UInt(u64),
    Bytes(Vec<u8>),
}

#[derive(Debug, PartialEq)]
pub struct FromValueError(pub Value);

pub mod prelude {
    pub trait FromValue: Sized {
        type Intermediate: TryFrom<crate::Value, Error = crate::FromValueError> + Into<Self>;
    }
}

pub fn from_value<T: prelude::FromValue>(v: Value) -> Result<T, FromValueError> {
    T::Intermediate::try_from(v).map(Into::into)
}

/// Derived in the library itself, where the runtime is `crate`.
#[derive(zarvo_derive::FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(is_integer)]
#[repr(u8)]
pub enum Level {
    Low = 1,
    High = 2,
}

#[cfg(test)]
mod tests {
    #[test]
    fn unit_tests_see_the_library_as_crate() {
        assert_eq!(super::from_value::<super::Level>(super::Value::UInt(2)), Ok(super::Level::High));
    }
}
