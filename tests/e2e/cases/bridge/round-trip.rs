//@ run
// Every kind of token crosses the bridge and comes back as it went: the
// derives copy field types, generic parameters, paths and identifiers into
// their output, so an item that holds raw identifiers, lifetimes, literals of
// every radix, doc comments, joint punctuation and the invisible groups that
// macro fragments leave only compiles and behaves if the copies are exact.
use std::marker::PhantomData;

use zarvo_common::prelude::{FromRow, FromValue};
use zarvo_common::{from_value_opt, FromValueError, Row, Value};
use zarvo_derive::{FromRow, FromValue};

#[allow(non_camel_case_types)]
type r#type = i64;

#[derive(FromValue, Debug, PartialEq)]
struct Raw(r#type);

macro_rules! newtype_over {
    ($name:ident, $t:ty) => {
        #[derive(FromValue, Debug, PartialEq)]
        struct $name(Option<$t>);
    };
}
newtype_over!(Maybe, Vec<u8>);

macro_rules! enum_with {
    ($d:expr, $l:literal) => {
        #[derive(FromValue, Debug, PartialEq, Clone, Copy)]
        #[zarvo(is_integer)]
        #[repr(i32)]
        enum Level {
            Low = $d,
            High = $l,
            Top = 0x1_0,
            Next,
        }
    };
}
enum_with!(-1, -7);

fn phantom<T>(v: Value) -> Result<T, FromValueError>
where
    T: Default,
{
    match v {
        Value::NULL => Ok(T::default()),
        v => Err(FromValueError(v)),
    }
}

fn unphantom<T>(_: T) -> Value {
    Value::NULL
}

#[derive(FromRow, Debug, PartialEq)]
#[zarvo(bound = "T: FromValue + Copy + 'a,")]
struct Record<'a, T: FromValue + Copy = i64, const N: usize = 0o7>
where
    T: 'a,
{
    r#match: String,
    /// A doc comment crosses as an attribute.
    #[zarvo(deserialize_with = "phantom", serialize_with = "unphantom")]
    marker: PhantomData<&'a [T; N]>,
    // Last, so no later field has to put its value back.
    tagged: Option<T>,
}

fn main() {
    assert_eq!(from_value_opt::<Raw>(Value::Int(4)), Ok(Raw(4)));
    assert_eq!(from_value_opt::<Maybe>(Value::NULL), Ok(Maybe(None)));
    assert_eq!(from_value_opt::<Level>(Value::Int(-1)), Ok(Level::Low));
    assert_eq!(from_value_opt::<Level>(Value::Int(-7)), Ok(Level::High));
    assert_eq!(Value::from(Level::High), Value::Int(-7));
    assert_eq!(from_value_opt::<Level>(Value::UInt(17)), Ok(Level::Next));

    let row = Row::from_pairs([
        ("match", Value::Bytes(b"m".to_vec())),
        ("tagged", Value::Int(3)),
        ("marker", Value::NULL),
    ]);
    let record = <Record<'_> as FromRow>::from_row_opt(row).unwrap();
    assert_eq!(record.tagged, Some(3));
    println!("{} {} {}", Record::<'static, i64, 7>::MATCH_FIELD, Record::<'static, i64, 7>::MARKER_FIELD, Record::<'static, i64, 7>::TAGGED_FIELD);
}
