//@ run
// Fields named like every local that `from_row_opt` binds for itself (its
// parameter `row`, the `columns` and `indexes` it builds, the `val` of each
// take, the closure's `acc`, `i` and `col`, the arms' `x` and `e`). They are
// taken and converted like any others, and on every failure the row comes
// back whole: each value put back at its own column, none lost to a local of
// the same name.
use zarvo_common::prelude::FromRow;
use zarvo_common::{FromRowError, FromValueError, ParseIr, Row, Value};
use zarvo_derive::FromRow;

fn doubled(v: Value) -> Result<i64, FromValueError> {
    match v {
        Value::Int(n) => Ok(n * 2),
        v => Err(FromValueError(v)),
    }
}

fn non_negative(v: Value) -> Result<i64, FromValueError> {
    match v {
        Value::Int(n) if n >= 0 => Ok(n),
        v => Err(FromValueError(v)),
    }
}

fn halved(n: i64) -> Value {
    Value::Int(n / 2)
}

fn level_back(ir: ParseIr<u8>) -> Value {
    ir.rollback()
}

#[derive(Debug, PartialEq, FromRow)]
pub struct Locals {
    row: i64,
    columns: String,
    indexes: i64,
    #[zarvo(json)]
    val: Vec<String>,
    acc: i64,
    #[zarvo(deserialize_with = "doubled", serialize_with = "halved")]
    i: i64,
    #[zarvo(serialize_with = "level_back")]
    col: u8,
    #[zarvo(deserialize_with = "non_negative")]
    x: i64,
    e: String,
}

/// The measured case: a row with only the first column.
#[derive(Debug, PartialEq, FromRow)]
pub struct ValFirst {
    val: i64,
    name: String,
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

/// Out of field order, so that a value put back at the wrong column shows.
fn columns() -> Vec<(&'static str, Value)> {
    vec![
        ("e", bytes("last")),
        ("x", Value::Int(8)),
        ("col", Value::Int(7)),
        ("i", Value::Int(6)),
        ("acc", Value::Int(5)),
        ("val", bytes(r#"["a","b"]"#)),
        ("indexes", Value::Int(3)),
        ("columns", bytes("two")),
        ("row", Value::Int(1)),
    ]
}

fn main() {
    let locals = Locals::from_row_opt(Row::from_pairs(columns())).unwrap();
    println!("{locals:?}");

    // The first field, the last, and one of each conversion between.
    let cases: [(&str, Option<Value>); 10] = [
        ("row", None),
        ("row", Some(bytes("one"))),
        ("val", Some(bytes("not json"))),
        ("i", Some(bytes("six"))),
        ("col", Some(Value::Int(300))),
        ("x", None),
        ("x", Some(bytes("eight"))),
        ("e", None),
        ("e", Some(Value::Int(9))),
        ("acc", None),
    ];
    for (column, replacement) in cases {
        let mut pairs = columns();
        let position = pairs.iter().position(|(name, _)| *name == column).unwrap();
        let what = match replacement {
            Some(value) => {
                pairs[position].1 = value;
                "refused"
            }
            None => {
                pairs.remove(position);
                "missing"
            }
        };
        let input = Row::from_pairs(pairs);
        assert_eq!(Locals::from_row_opt(input.clone()), Err(FromRowError(input)), "{column} {what}");
        println!("{column} {what}: the row comes back whole");
    }

    for input in [
        Row::from_pairs([("val", Value::Int(42))]),
        Row::from_pairs([("val", Value::Int(42)), ("name", Value::Int(1))]),
        Row::from_pairs([("name", bytes("kit")), ("val", bytes("forty-two"))]),
    ] {
        assert_eq!(ValFirst::from_row_opt(input.clone()), Err(FromRowError(input.clone())));
        println!("given back: {:?}", input.unwrap());
    }
    let row = Row::from_pairs([("name", bytes("kit")), ("val", Value::Int(42))]);
    println!("{:?}", ValFirst::from_row_opt(row));
}
