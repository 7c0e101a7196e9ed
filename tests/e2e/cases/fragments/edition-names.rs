//@ run
// `gen` is an identifier in the editions before 2024, and the compiler has
// parsed the item in its own edition already: wherever it stands as a name
// (struct, field, variant, type, generic parameter, path segment, through a
// macro's `ident` or not) it derives as the same name written raw.
#![allow(non_camel_case_types, dead_code)]
use std::fmt::Debug;

use zarvo_common::prelude::{FromRow, FromValue};
use zarvo_common::{FromValueError, Row, Value};
use zarvo_derive::{FromRow, FromValue};

macro_rules! field {
    ($name:ident, $field:ident) => {
        #[derive(Debug, FromRow)]
        pub struct $name {
            pub $field: i64,
        }
    };
}

pub mod plain {
    use super::*;

    pub mod gen {
        use super::*;

        pub type Gen = i64;

        pub fn gen(v: Value) -> Result<i64, FromValueError> {
            match v {
                Value::Int(x) => Ok(x + 100),
                v => Err(FromValueError(v)),
            }
        }
    }

    #[derive(Debug, FromRow)]
    pub struct Fields {
        pub gen: gen::Gen,
        #[zarvo(deserialize_with = gen::gen)]
        pub by: i64,
    }

    #[derive(Debug, FromRow)]
    pub struct Param<gen: FromValue + Debug> {
        pub first: i64,
        pub value: gen,
    }

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_string)]
    pub enum Kind {
        gen,
        Other,
    }

    pub mod named {
        use super::*;

        #[derive(Debug, FromValue)]
        pub struct gen(i64);
    }

    pub mod row {
        #[derive(Debug, zarvo_derive::FromRow)]
        pub struct gen {
            pub id: i64,
        }
    }

    field!(ByMacro, gen);

    pub fn constant() -> &'static str {
        Fields::GEN_FIELD
    }
}

pub mod raw {
    use super::*;

    pub mod r#gen {
        use super::*;

        pub type Gen = i64;

        pub fn r#gen(v: Value) -> Result<i64, FromValueError> {
            match v {
                Value::Int(x) => Ok(x + 100),
                v => Err(FromValueError(v)),
            }
        }
    }

    #[derive(Debug, FromRow)]
    pub struct Fields {
        pub r#gen: r#gen::Gen,
        #[zarvo(deserialize_with = r#gen::r#gen)]
        pub by: i64,
    }

    #[derive(Debug, FromRow)]
    pub struct Param<r#gen: FromValue + Debug> {
        pub first: i64,
        pub value: r#gen,
    }

    pub mod named {
        use super::*;

        #[derive(Debug, FromValue)]
        pub struct r#gen(i64);
    }

    pub mod row {
        #[derive(Debug, zarvo_derive::FromRow)]
        pub struct r#gen {
            pub id: i64,
        }
    }

    field!(ByMacro, r#gen);

    pub fn constant() -> &'static str {
        Fields::GEN_FIELD
    }
}

fn rows<T: FromRow + Debug>(rows: &[Row]) -> Vec<String> {
    rows.iter().map(|row| format!("{:?}", T::from_row_opt(row.clone()))).collect()
}

fn values<T: FromValue + Debug>(values: &[Value]) -> Vec<String>
where
    T::Intermediate: Into<Value>,
{
    let back = |v: &Value| T::get_intermediate(v.clone()).map(Into::<Value>::into);
    values.iter().map(|v| format!("{:?} / {:?}", T::from_value_opt(v.clone()), back(v))).collect()
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

macro_rules! twins {
    ($check:ident: $($ty:ident)::+ $([$($arg:ty),*])?; $input:expr) => {
        let input = $input;
        let by_plain = $check::<plain::$($ty)::+ $(<$($arg),*>)?>(&input);
        let by_raw = $check::<raw::$($ty)::+ $(<$($arg),*>)?>(&input);
        assert_eq!(by_plain, by_raw, "{}", stringify!($($ty)::+));
        println!("{}:", stringify!($($ty)::+));
        for line in by_plain {
            println!("  {line}");
        }
    };
}

fn main() {
    let int = Value::Int;
    twins!(rows: Fields; [Row::from_pairs([("gen", int(1)), ("by", int(2))]), Row::from_pairs([("by", int(2))])]);
    twins!(rows: Param[String]; [Row::from_pairs([("first", int(1)), ("value", bytes("kit"))])]);
    // A variant written raw keeps its prefix in its name, so this one has no
    // raw twin.
    for line in values::<plain::Kind>(&[bytes("gen"), bytes("r#gen"), bytes("Other")]) {
        println!("Kind: {line}");
    }
    twins!(values: named::gen; [int(5), bytes("x")]);
    twins!(rows: row::gen; [Row::from_pairs([("id", int(1))])]);
    twins!(rows: ByMacro; [Row::from_pairs([("gen", int(3))])]);

    assert_eq!(plain::constant(), raw::constant());
    println!("GEN_FIELD: {}", plain::constant());
}
