//! A minimal runtime: just the items that the enum derive's code names.
//!
//! The derive works inside the runtime too:
//!
//! ```
//! use zarvo_async::{from_value, Value};
//!
//! #[derive(zarvo_derive::FromValue, Debug, PartialEq)]
//! #[repr(u8)]
//! enum Side {
//!     Left = 1,
//!     Right = 2,
//! }
//!
//! assert_eq!(from_value::<Side>(Value::Int(2)), Ok(Side::Right));
//! ```

use std::convert::TryFrom;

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

/// Derived in the runtime's own library, where the runtime is `crate`.
#[derive(zarvo_derive::FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(rename_all = "snake_case")]
#[repr(u8)]
pub enum Level {
    Low = 1,
    High = 2,
}

#[cfg(test)]
mod tests {
    use super::*;

    #[derive(zarvo_derive::FromValue, Debug, PartialEq)]
    #[repr(u8)]
    enum Bit {
        Zero = 1,
        One = 2,
    }

    #[test]
    fn unit_tests_see_the_library_as_crate() {
        assert_eq!(from_value::<Level>(Value::Bytes(b"high".to_vec())), Ok(Level::High));
        assert_eq!(from_value::<Bit>(Value::UInt(2)), Ok(Bit::One));
        assert_eq!(from_value::<Bit>(Value::Int(3)), Err(FromValueError(Value::Int(3))));
    }
}
