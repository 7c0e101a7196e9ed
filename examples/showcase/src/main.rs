//! The derives at work against the stand-in runtime library.

use zarvo_common::{from_row_opt, from_value, Row, Value};
use zarvo_derive::{FromRow, FromValue};

/// Matched by name ("low", "high") and by number (1, 2).
#[derive(Debug, PartialEq, Clone, Copy, FromValue)]
#[zarvo(rename_all = "lowercase")]
#[repr(u8)]
enum Priority {
    Low = 1,
    High = 2,
}

/// Forwards to the field type's own conversion.
#[derive(Debug, PartialEq, FromValue)]
struct UserId(u64);

/// Converts through functions of its own, both ways.
#[derive(Debug, PartialEq, FromValue)]
#[zarvo(deserialize_with = "parse_celsius", serialize_with = "format_celsius")]
struct Celsius(f64);

fn parse_celsius(v: Value) -> Result<f64, zarvo_common::FromValueError> {
    match v {
        Value::Bytes(ref b) => std::str::from_utf8(b)
            .ok()
            .and_then(|s| s.strip_suffix("°C"))
            .and_then(|s| s.parse().ok())
            .ok_or(zarvo_common::FromValueError(v)),
        v => Err(zarvo_common::FromValueError(v)),
    }
}

fn format_celsius(c: f64) -> Value {
    Value::Bytes(format!("{c}°C").into_bytes())
}

#[derive(Debug, PartialEq, FromRow)]
#[zarvo(table_name = "tasks")]
struct Task {
    id: UserId,
    title: String,
    priority: Priority,
}

fn main() {
    // Enums both ways.
    assert_eq!(
        from_value::<Priority>(Value::Bytes(b"high".to_vec())),
        Priority::High
    );
    assert_eq!(from_value::<Priority>(Value::Int(1)), Priority::Low);
    assert_eq!(Value::from(Priority::High), Value::Int(2));
    println!("Priority::High <-> {:?}", Value::from(Priority::High));

    // Newtypes in both forms.
    assert_eq!(from_value::<UserId>(Value::UInt(7)), UserId(7));
    let c: Celsius = from_value(Value::Bytes("21.5°C".as_bytes().to_vec()));
    assert_eq!(c, Celsius(21.5));
    if let Value::Bytes(text) = Value::from(c) {
        println!("Celsius(21.5) -> {}", String::from_utf8_lossy(&text));
    }

    // A row into a struct.
    println!(
        "{} columns: {}, {}, {}",
        Task::TABLE_NAME,
        Task::ID_FIELD,
        Task::TITLE_FIELD,
        Task::PRIORITY_FIELD
    );
    let row = Row::from_pairs([
        ("id", Value::Int(1)),
        ("title", Value::Bytes(b"write docs".to_vec())),
        ("priority", Value::Bytes(b"low".to_vec())),
    ]);
    let task: Task = from_row_opt(row).expect("the row converts");
    println!("{task:?}");

    // A failed read gives the row back whole: `priority` refuses "urgent",
    // and the values already taken for `id` and `title` are put back.
    let row = Row::from_pairs([
        ("id", Value::Int(2)),
        ("title", Value::Bytes(b"ship it".to_vec())),
        ("priority", Value::Bytes(b"urgent".to_vec())),
    ]);
    let before = row.clone();
    let error = from_row_opt::<Task>(row).unwrap_err();
    assert_eq!(error.0, before);
    println!("refused; the row came back whole: {}", shown_row(&error.0));
}

/// A row as its columns with their values: `id = 2, title = "ship it"`.
fn shown_row(row: &Row) -> String {
    let columns = row.columns();
    let shown: Vec<String> = columns
        .iter()
        .enumerate()
        .map(|(i, column)| {
            let value = row
                .get(i)
                .map_or_else(|| "(taken)".to_string(), shown_value);
            format!("{} = {value}", column.name_str())
        })
        .collect();
    shown.join(", ")
}

/// A value as a user reads it: text as text, numbers as numbers.
fn shown_value(value: &Value) -> String {
    match value {
        Value::NULL => "NULL".to_string(),
        Value::Bytes(bytes) => match std::str::from_utf8(bytes) {
            Ok(text) => format!("{text:?}"),
            Err(_) => format!("{bytes:?}"),
        },
        Value::Int(x) => x.to_string(),
        Value::UInt(x) => x.to_string(),
        Value::Double(x) => x.to_string(),
    }
}
