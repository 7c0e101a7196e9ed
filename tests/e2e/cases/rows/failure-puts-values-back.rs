//@ run
// When a column is missing or its value does not convert, the row comes back
// inside the error holding again every value that was taken: the refused
// value in its place, every earlier field's value back at its column through
// that field's way back, and the later columns never touched.
use std::sync::atomic::{AtomicUsize, Ordering};

use zarvo_common::prelude::FromRow;
use zarvo_common::{FromRowError, FromValueError, ParseIr, Row, Value};
use zarvo_derive::FromRow;

static SECONDS_READ: AtomicUsize = AtomicUsize::new(0);
static CENTS_WRITTEN: AtomicUsize = AtomicUsize::new(0);
static LEVELS_WRITTEN: AtomicUsize = AtomicUsize::new(0);

#[derive(Debug, Clone, Copy, PartialEq)]
pub struct Cents(u64);

fn cents_from_value(v: Value) -> Result<Cents, FromValueError> {
    match v {
        Value::Int(x) if x >= 0 => Ok(Cents(x as u64)),
        v => Err(FromValueError(v)),
    }
}

fn cents_to_value(x: Cents) -> Value {
    CENTS_WRITTEN.fetch_add(1, Ordering::SeqCst);
    Value::Int(x.0 as i64)
}

/// Seconds sent as a number, or as text ending in "s".
fn seconds_from_value(v: Value) -> Result<i64, FromValueError> {
    SECONDS_READ.fetch_add(1, Ordering::SeqCst);
    match v {
        Value::Int(x) => Ok(x),
        Value::Bytes(ref text) if text.ends_with(b"s") => {
            match std::str::from_utf8(&text[..text.len() - 1]).ok().and_then(|t| t.parse().ok()) {
                Some(x) => Ok(x),
                None => Err(FromValueError(v)),
            }
        }
        v => Err(FromValueError(v)),
    }
}

fn level_to_value(ir: ParseIr<u8>) -> Value {
    LEVELS_WRITTEN.fetch_add(1, Ordering::SeqCst);
    ir.rollback()
}

#[derive(Debug, PartialEq, FromRow)]
pub struct Order {
    id: i64,
    #[zarvo(json)]
    tags: Vec<String>,
    #[zarvo(deserialize_with = "cents_from_value", serialize_with = "cents_to_value")]
    total: Cents,
    #[zarvo(deserialize_with = "seconds_from_value")]
    created_at: i64,
    #[zarvo(serialize_with = "level_to_value")]
    level: u8,
    name: String,
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

/// Out of field order, with a column that no field takes.
fn order_columns() -> Vec<(&'static str, Value)> {
    vec![
        ("name", bytes("kit")),
        ("id", Value::Int(7)),
        ("note", bytes("not a field")),
        ("tags", bytes(r#"[ "a" ,"b" ]"#)),
        ("total", Value::Int(1250)),
        ("created_at", Value::Int(1700000000)),
        ("level", bytes("3")),
    ]
}

fn counters() -> String {
    let read = SECONDS_READ.swap(0, Ordering::SeqCst);
    let cents = CENTS_WRITTEN.swap(0, Ordering::SeqCst);
    let levels = LEVELS_WRITTEN.swap(0, Ordering::SeqCst);
    format!("seconds read {read}, cents written {cents}, levels written {levels}")
}

fn main() {
    assert!(Order::from_row_opt(Row::from_pairs(order_columns())).is_ok());
    println!("complete row: {}", counters());

    let cases: [(&str, Option<Value>); 11] = [
        // the first field
        ("id", None),
        ("id", Some(bytes("seven"))),
        // fields in the middle, one of each kind
        ("tags", None),
        ("tags", Some(bytes("[1, 2]"))),
        ("total", None),
        ("total", Some(Value::Int(-5))),
        ("created_at", Some(bytes("soon"))),
        ("level", None),
        ("level", Some(Value::Int(256))),
        // the last field
        ("name", None),
        ("name", Some(Value::Int(1))),
    ];
    for (column, replacement) in cases {
        let mut pairs = order_columns();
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
        assert_eq!(Order::from_row_opt(input.clone()), Err(FromRowError(input)), "{column} {what}");
        println!("{column} {what}: the row comes back whole; {}", counters());
    }

    // What goes back is what each field's way back gives: the document as it
    // was sent (rollback), and for `deserialize_with` alone the function's
    // value turned into a `Value`.
    let mut pairs = order_columns();
    pairs[5].1 = bytes("1700000000s");
    pairs[6].1 = Value::Int(256);
    let FromRowError(row) = Order::from_row_opt(Row::from_pairs(pairs)).unwrap_err();
    assert_eq!(row.get(3), Some(&bytes(r#"[ "a" ,"b" ]"#)));
    assert_eq!(row.get(5), Some(&Value::Int(1700000000)));
    assert_eq!(row.get(6), Some(&Value::Int(256)));
    println!("given back: {:?}", row.unwrap());
}
