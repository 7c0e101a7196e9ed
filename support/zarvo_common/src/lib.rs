//! Test stand-in for the runtime library that the derives generate code
//! for: column values, rows, the two conversion traits, and a JSON wrapper.
//! It is small on purpose; every item behaves honestly so that run-time
//! tests of generated code mean something.

mod convert;
mod deserialized;
pub mod json;
pub mod prelude;
mod row;
mod value;

pub use convert::{OptionIr, ParseIr, ValueIr};
pub use deserialized::{Deserialized, DeserializedIr};
pub use row::{Column, ColumnIndex, FromRowError, Row};
pub use value::{FromValueError, Value};

use prelude::{FromRow, FromValue};

/// Converts a value, panicking when it is refused.
pub fn from_value<T: FromValue>(value: Value) -> T {
    T::from_value(value)
}

/// Converts a value, handing a refused value back inside the error.
pub fn from_value_opt<T: FromValue>(value: Value) -> Result<T, FromValueError> {
    T::from_value_opt(value)
}

/// Converts a row, panicking when it is refused.
pub fn from_row<T: FromRow>(row: Row) -> T {
    T::from_row(row)
}

/// Converts a row, handing the row back inside the error.
pub fn from_row_opt<T: FromRow>(row: Row) -> Result<T, FromRowError> {
    T::from_row_opt(row)
}
