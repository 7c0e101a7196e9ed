//@ run
// The user's own types named like the runtime's and the standard library's
// items that the generated code names (`Value`, `FromValue`, `TryFrom`,
// `Row`, `FromRow`, `FromRowError`, `Deserialized`, `Into`), used in field
// types of every form: bare, as a type argument, by a path, by a projection,
// in a `json` field and through the conversion functions. Each keeps its
// meaning in the generated code, and a failure still gives the row back.
use zarvo_common::json::{FromJson, Json};
use zarvo_common::prelude::FromRow as _;
use zarvo_common::FromValueError;
use zarvo_derive::FromRow;

type RuntimeValue = zarvo_common::Value;
type RuntimeRow = zarvo_common::Row;

macro_rules! own_type {
    ($name:ident, $ir:ident) => {
        #[derive(Debug, PartialEq)]
        pub struct $name(pub i64);

        pub struct $ir(i64);

        impl std::convert::TryFrom<RuntimeValue> for $ir {
            type Error = FromValueError;
            fn try_from(v: RuntimeValue) -> Result<Self, FromValueError> {
                match v {
                    RuntimeValue::Int(n) => Ok($ir(n)),
                    v => Err(FromValueError(v)),
                }
            }
        }

        impl std::convert::From<$ir> for $name {
            fn from(ir: $ir) -> $name {
                $name(ir.0)
            }
        }

        impl std::convert::From<$ir> for RuntimeValue {
            fn from(ir: $ir) -> RuntimeValue {
                RuntimeValue::Int(ir.0)
            }
        }

        impl zarvo_common::prelude::FromValue for $name {
            type Intermediate = $ir;
        }

        impl FromJson for $name {
            fn from_json(json: &Json) -> Option<$name> {
                match json {
                    Json::Int(n) => Some($name(*n)),
                    _ => None,
                }
            }
        }
    };
}

own_type!(Value, ValueIr);
own_type!(FromValue, FromValueIr);
own_type!(TryFrom, TryFromIr);
own_type!(Row, RowIr);
own_type!(FromRow, FromRowIr);
own_type!(FromRowError, FromRowErrorIr);
own_type!(Deserialized, DeserializedIr);
own_type!(Into, IntoIr);

pub trait Same {
    type Me;
}

impl Same for Value {
    type Me = Value;
}

fn row_from_value(v: RuntimeValue) -> Result<Row, FromValueError> {
    match v {
        RuntimeValue::Int(n) => Ok(Row(n)),
        v => Err(FromValueError(v)),
    }
}

impl std::convert::From<Row> for RuntimeValue {
    fn from(row: Row) -> RuntimeValue {
        RuntimeValue::Int(row.0)
    }
}

fn from_row_into_value(ir: FromRowIr) -> RuntimeValue {
    RuntimeValue::from(ir)
}

#[derive(Debug, PartialEq, FromRow)]
pub struct Everything {
    value: Value,
    maybe: Option<Value>,
    by_path: self::Value,
    by_crate_path: crate::TryFrom,
    projected: <Value as Same>::Me,
    from_value: FromValue,
    into: Into,
    deserialized: Deserialized,
    #[zarvo(json)]
    document: Vec<Value>,
    #[zarvo(deserialize_with = "row_from_value")]
    row: Row,
    #[zarvo(serialize_with = "from_row_into_value")]
    from_row: FromRow,
    error: FromRowError,
}

fn columns() -> Vec<(&'static str, RuntimeValue)> {
    vec![
        ("value", RuntimeValue::Int(1)),
        ("maybe", RuntimeValue::NULL),
        ("by_path", RuntimeValue::Int(3)),
        ("by_crate_path", RuntimeValue::Int(4)),
        ("projected", RuntimeValue::Int(5)),
        ("from_value", RuntimeValue::Int(6)),
        ("into", RuntimeValue::Int(7)),
        ("deserialized", RuntimeValue::Int(8)),
        ("document", RuntimeValue::Bytes(b"[9, 10]".to_vec())),
        ("row", RuntimeValue::Int(11)),
        ("from_row", RuntimeValue::Int(12)),
        ("error", RuntimeValue::Int(13)),
    ]
}

fn main() {
    println!("{:?}", Everything::from_row_opt(RuntimeRow::from_pairs(columns())).unwrap());
    for last in [false, true] {
        let mut pairs = columns();
        let at = if last { pairs.len() - 1 } else { 0 };
        pairs[at].1 = RuntimeValue::Bytes(b"no number".to_vec());
        let input = RuntimeRow::from_pairs(pairs);
        let zarvo_common::FromRowError(back) = Everything::from_row_opt(input.clone()).unwrap_err();
        assert_eq!(back, input);
        println!("refused at {}: the row comes back whole", columns()[at].0);
    }
}
