//! The two conversion traits, imported whole by generated code.

use std::convert::TryFrom;

use crate::{FromRowError, FromValueError, Row, Value};

/// A type that one column value converts into, through an intermediate.
///
/// Implementations name the intermediate and nothing else. The intermediate
/// is where a conversion can be undone: it comes from a `Value` (refusing
/// with the value itself) and goes on into the type. Generic code relies on
/// both conversions with no bound of its own, so they are bounds of the
/// associated type. Whether the intermediate also converts back into a
/// `Value` is left to each type: not every intermediate can.
pub trait FromValue: Sized {
    type Intermediate: TryFrom<Value, Error = FromValueError> + Into<Self>;

    /// Converts a value, panicking when it is refused.
    fn from_value(v: Value) -> Self {
        match Self::from_value_opt(v) {
            Ok(this) => this,
            Err(FromValueError(v)) => panic!(
                "Couldn't convert the value `{:?}` to type `{}`",
                v,
                std::any::type_name::<Self>()
            ),
        }
    }

    /// Converts a value, handing a refused value back inside the error.
    fn from_value_opt(v: Value) -> Result<Self, FromValueError> {
        Self::get_intermediate(v).map(Into::into)
    }

    /// The first half of a conversion: the intermediate, not yet committed.
    fn get_intermediate(v: Value) -> Result<Self::Intermediate, FromValueError> {
        Self::Intermediate::try_from(v)
    }
}

/// A type that a whole result row converts into.
pub trait FromRow {
    /// Converts a row, panicking when it is refused.
    fn from_row(row: Row) -> Self
    where
        Self: Sized,
    {
        match Self::from_row_opt(row) {
            Ok(this) => this,
            Err(FromRowError(row)) => panic!(
                "Couldn't convert {:?} to type `{}`",
                row,
                std::any::type_name::<Self>()
            ),
        }
    }

    /// Converts a row, handing the row back inside the error with every
    /// value that the conversion took out of it put back.
    fn from_row_opt(row: Row) -> Result<Self, FromRowError>
    where
        Self: Sized;
}
