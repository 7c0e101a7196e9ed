use std::fmt;
use std::sync::Arc;

use crate::prelude::FromValue;
use crate::{FromValueError, Value};

/// One column of a result set.
#[derive(Debug, Clone, PartialEq, Eq)]
pub struct Column {
    name: String,
}

impl Column {
    pub fn new(name: impl Into<String>) -> Column {
        Column { name: name.into() }
    }

    pub fn name_str(&self) -> &str {
        &self.name
    }
}

/// One result row: the columns of its result set, shared between rows, and
/// one slot per column that a value can be taken out of and put back into.
#[derive(Debug, Clone, PartialEq)]
pub struct Row {
    columns: Arc<[Column]>,
    values: Vec<Option<Value>>,
}

/// A way to pick a column: its position, or its name.
///
/// A name picks the last column that carries it. Generated code finds the
/// position to put a value back at by the same rule, so a value taken by
/// name always goes back to the slot it came from.
pub trait ColumnIndex {
    fn position(&self, columns: &[Column]) -> Option<usize>;
}

impl ColumnIndex for usize {
    fn position(&self, columns: &[Column]) -> Option<usize> {
        (*self < columns.len()).then_some(*self)
    }
}

impl ColumnIndex for &str {
    fn position(&self, columns: &[Column]) -> Option<usize> {
        columns.iter().rposition(|column| column.name == *self)
    }
}

impl Row {
    /// A row of the given columns; panics unless there is one value per column.
    pub fn new(columns: Arc<[Column]>, values: Vec<Value>) -> Row {
        assert_eq!(
            columns.len(),
            values.len(),
            "a row needs one value per column"
        );
        Row {
            columns,
            values: values.into_iter().map(Some).collect(),
        }
    }

    /// A row built from (column name, value) pairs, in order.
    pub fn from_pairs<N: Into<String>>(pairs: impl IntoIterator<Item = (N, Value)>) -> Row {
        let (columns, values): (Vec<Column>, Vec<Value>) = pairs
            .into_iter()
            .map(|(name, value)| (Column::new(name), value))
            .unzip();
        Row::new(columns.into(), values)
    }

    /// The row's columns. The result is shared, not borrowed from the row, so
    /// it can be held while values are taken out of the row.
    pub fn columns(&self) -> Arc<[Column]> {
        Arc::clone(&self.columns)
    }

    pub fn len(&self) -> usize {
        self.values.len()
    }

    pub fn is_empty(&self) -> bool {
        self.values.is_empty()
    }

    /// The value at a position; `None` when it was taken or there is no such column.
    pub fn get(&self, index: usize) -> Option<&Value> {
        self.values.get(index)?.as_ref()
    }

    /// Takes a column's value out of the row and converts it.
    ///
    /// `None` when there is no such column or its value was already taken.
    /// A refused value stays in the row, and the error carries a copy of it.
    pub fn take_opt<T: FromValue, I: ColumnIndex>(
        &mut self,
        index: I,
    ) -> Option<Result<T, FromValueError>> {
        let position = index.position(&self.columns)?;
        let value = self.values[position].take()?;
        match T::from_value_opt(value) {
            Ok(converted) => Some(Ok(converted)),
            Err(FromValueError(value)) => {
                self.values[position] = Some(value.clone());
                Some(Err(FromValueError(value)))
            }
        }
    }

    /// Takes a column's value out of the row and converts it, panicking when
    /// the value is refused. `None` as for `take_opt`.
    pub fn take<T: FromValue, I: ColumnIndex>(&mut self, index: I) -> Option<T> {
        self.take_opt(index).map(|converted| match converted {
            Ok(value) => value,
            Err(error) => panic!("{error}"),
        })
    }

    /// Puts a value into the slot at a position, replacing what is there.
    /// Panics when there is no column at that position.
    pub fn place(&mut self, index: usize, value: Value) {
        let len = self.values.len();
        match self.values.get_mut(index) {
            Some(slot) => *slot = Some(value),
            None => panic!("no column at position {index} in a row of {len}"),
        }
    }

    /// The slots of the row, in column order; `None` for a taken value.
    pub fn unwrap(self) -> Vec<Option<Value>> {
        self.values
    }
}

/// A row that could not be converted, handed back whole.
#[derive(Debug, Clone, PartialEq)]
pub struct FromRowError(pub Row);

impl fmt::Display for FromRowError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(
            f,
            "Couldn't convert the row `{:?}` to a desired type",
            self.0
        )
    }
}

impl std::error::Error for FromRowError {}
