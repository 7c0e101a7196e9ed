//@ run
// An enum named by a raw identifier gets its generated names without the
// prefix; its variants' names keep theirs.
#![allow(non_camel_case_types)]
use zarvo_common::{from_value_opt, Value};
use zarvo_derive::FromValue;

#[derive(FromValue, Debug, PartialEq)]
#[zarvo(is_string)]
enum r#type {
    r#match,
    Plain,
}

// Names go out as bytes; shown as text.
fn shown(value: Value) -> String {
    match value {
        Value::Bytes(bytes) => format!("Bytes({:?})", String::from_utf8(bytes).unwrap()),
        other => format!("{other:?}"),
    }
}

fn main() {
    let _: Option<typeIr> = None;
    assert_eq!(from_value_opt::<r#type>(Value::from("r#match")), Ok(r#type::r#match));
    assert_eq!(from_value_opt::<r#type>(Value::from("Plain")), Ok(r#type::Plain));
    println!("r#match -> {}", shown(Value::from(r#type::r#match)));
}
