//@ run
//@ edition: 2015
// `async`, `await`, `dyn`, `try` and `gen` are identifiers in edition 2015,
// and the compiler has parsed the item in that edition already: wherever
// one stands as a name (struct, enum, field, variant, generic parameter,
// path segment of a field type or a conversion) it derives as the same name
// written raw. `positions!` builds each twin from one `ident`, which reaches
// the derive bare, as if written by hand; `Fields` below is written by hand.
#![allow(non_camel_case_types, dead_code)]
extern crate zarvo_common;
extern crate zarvo_derive;

use std::fmt::Debug;

use zarvo_common::prelude::{FromRow, FromValue};
use zarvo_common::{FromValueError, Row, Value};
use zarvo_derive::{FromRow, FromValue};

macro_rules! positions {
    ($module:ident, $name:ident, $constant:ident) => {
        pub mod $module {
            use super::*;

            pub mod $name {
                use super::*;

                pub type Inner = i64;

                pub fn $name(v: Value) -> Result<i64, FromValueError> {
                    match v {
                        Value::Int(x) => Ok(x + 100),
                        v => Err(FromValueError(v)),
                    }
                }
            }

            #[derive(Debug, FromRow)]
            pub struct Fields {
                pub $name: $name::Inner,
                #[zarvo(deserialize_with = $name::$name)]
                pub by: i64,
            }

            #[derive(Debug, FromRow)]
            pub struct Param<$name: FromValue + Debug> {
                pub first: i64,
                pub value: $name,
            }

            pub mod row {
                #[derive(Debug, zarvo_derive::FromRow)]
                pub struct $name {
                    pub id: i64,
                }
            }

            pub mod named {
                #[derive(Debug, zarvo_derive::FromValue)]
                pub struct $name(i64);
            }

            pub mod newtype {
                use super::*;

                #[derive(Debug, FromValue)]
                pub struct Pathed(pub $name::Inner);

                #[derive(Debug, FromValue)]
                pub struct Generic<$name: Debug>(pub Option<$name>);

                #[derive(Debug, FromValue)]
                #[zarvo(deserialize_with = $name::$name)]
                pub struct Converted(i64);
            }

            pub mod kinds {
                #[derive(Debug, Clone, Copy, PartialEq, zarvo_derive::FromValue)]
                #[zarvo(is_string)]
                pub enum $name {
                    $name,
                    Other,
                }
            }

            #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
            #[zarvo(is_integer)]
            pub enum Numbered {
                $name = 1,
                Other = 2,
            }

            pub fn constant() -> &'static str {
                Fields::$constant
            }
        }
    };
}

positions!(plain_async, async, ASYNC_FIELD);
positions!(raw_async, r#async, ASYNC_FIELD);
positions!(plain_await, await, AWAIT_FIELD);
positions!(raw_await, r#await, AWAIT_FIELD);
positions!(plain_dyn, dyn, DYN_FIELD);
positions!(raw_dyn, r#dyn, DYN_FIELD);
positions!(plain_try, try, TRY_FIELD);
positions!(raw_try, r#try, TRY_FIELD);
positions!(plain_gen, gen, GEN_FIELD);
positions!(raw_gen, r#gen, GEN_FIELD);

pub mod plain {
    use super::*;

    #[derive(Debug, FromRow)]
    pub struct Fields {
        pub async: i64,
        pub await: i64,
        pub dyn: i64,
        pub try: i64,
        pub gen: i64,
    }

    pub fn constants() -> [&'static str; 5] {
        [
            Fields::ASYNC_FIELD,
            Fields::AWAIT_FIELD,
            Fields::DYN_FIELD,
            Fields::TRY_FIELD,
            Fields::GEN_FIELD,
        ]
    }
}

pub mod raw {
    use super::*;

    #[derive(Debug, FromRow)]
    pub struct Fields {
        pub r#async: i64,
        pub r#await: i64,
        pub r#dyn: i64,
        pub r#try: i64,
        pub r#gen: i64,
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

/// Only what the value derives to: for a conversion that reads only, and
/// for variants, whose names go back out with the prefix when written raw.
fn derived<T: FromValue + Debug>(values: &[Value]) -> Vec<String> {
    values.iter().map(|v| format!("{:?}", T::from_value_opt(v.clone()))).collect()
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn show(what: &str, by_plain: Vec<String>, by_raw: Vec<String>) {
    assert_eq!(by_plain, by_raw, "{}", what);
    println!("  {}:", what);
    for line in by_plain {
        println!("    {}", line);
    }
}

macro_rules! twins {
    ($plain:ident, $raw:ident, $name:ident) => {{
        let int = Value::Int;
        let name = stringify!($name);
        println!("{}:", name);
        show(
            "Fields",
            rows::<$plain::Fields>(&[
                Row::from_pairs([(name, int(1)), ("by", int(2))]),
                Row::from_pairs([("by", int(2))]),
            ]),
            rows::<$raw::Fields>(&[
                Row::from_pairs([(name, int(1)), ("by", int(2))]),
                Row::from_pairs([("by", int(2))]),
            ]),
        );
        let param = [Row::from_pairs([("first", int(1)), ("value", bytes("kit"))])];
        show("Param", rows::<$plain::Param<String>>(&param), rows::<$raw::Param<String>>(&param));
        let id = [Row::from_pairs([("id", int(1))])];
        show("row", rows::<$plain::row::$name>(&id), rows::<$raw::row::$name>(&id));
        let ints = [int(5), bytes("x")];
        show("newtype", values::<$plain::named::$name>(&ints), values::<$raw::named::$name>(&ints));
        show("Pathed", values::<$plain::newtype::Pathed>(&ints), values::<$raw::newtype::Pathed>(&ints));
        let texts = [bytes("kit"), Value::NULL];
        show(
            "Generic",
            values::<$plain::newtype::Generic<String>>(&texts),
            values::<$raw::newtype::Generic<String>>(&texts),
        );
        show(
            "Converted",
            derived::<$plain::newtype::Converted>(&ints),
            derived::<$raw::newtype::Converted>(&ints),
        );
        // Each twin's variant is found under its own name.
        let plain_names = [bytes(name), bytes("Other")];
        let raw_names = [bytes(concat!("r#", stringify!($name))), bytes("Other")];
        show(
            "kinds",
            derived::<$plain::kinds::$name>(&plain_names),
            derived::<$raw::kinds::$name>(&raw_names),
        );
        for line in values::<$plain::kinds::$name>(&plain_names[..1]) {
            println!("    by name, and back: {}", line);
        }
        let numbers = [int(1), int(2), int(3)];
        show("Numbered", values::<$plain::Numbered>(&numbers), values::<$raw::Numbered>(&numbers));
        assert_eq!($plain::constant(), $raw::constant());
        println!("  constant: {}", $plain::constant());
    }};
}

fn main() {
    twins!(plain_async, raw_async, async);
    twins!(plain_await, raw_await, await);
    twins!(plain_dyn, raw_dyn, dyn);
    twins!(plain_try, raw_try, try);
    twins!(plain_gen, raw_gen, gen);

    let int = Value::Int;
    let full = [Row::from_pairs([
        ("async", int(1)),
        ("await", int(2)),
        ("dyn", int(3)),
        ("try", int(4)),
        ("gen", int(5)),
    ])];
    println!("by hand:");
    show("Fields", rows::<plain::Fields>(&full), rows::<raw::Fields>(&full));
    println!("  constants: {:?}", plain::constants());
}
