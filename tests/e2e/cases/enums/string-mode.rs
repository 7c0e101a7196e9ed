//@ run
// String mode: names only; a number is refused and the enum goes out as its
// name.
use std::convert::TryFrom;

use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, FromValueError, Value};
use zarvo_derive::FromValue;

#[derive(FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(is_string, rename_all = "kebab-case")]
enum Status {
    InStock,
    #[zarvo(rename = "gone")]
    SoldOut = 7,
    OnOrder = 1,
}

// Names go out as bytes; shown as text.
fn shown(value: Value) -> String {
    match value {
        Value::Bytes(bytes) => format!("Bytes({:?})", String::from_utf8(bytes).unwrap()),
        other => format!("{other:?}"),
    }
}

fn main() {
    for (name, status) in [("in-stock", Status::InStock), ("gone", Status::SoldOut), ("on-order", Status::OnOrder)] {
        assert_eq!(from_value_opt::<Status>(Value::from(name)), Ok(status), "{name}");
    }
    for refused in [Value::Int(0), Value::UInt(7), Value::from("sold-out"), Value::from("InStock"), Value::NULL] {
        assert_eq!(from_value_opt::<Status>(refused.clone()), Err(FromValueError(refused)));
    }
    let ir = <Status as FromValue>::Intermediate::try_from(Value::from("gone")).unwrap();
    assert_eq!(Value::from(ir), Value::from("gone"));
    for status in [Status::InStock, Status::SoldOut, Status::OnOrder] {
        println!("{status:?} -> {}", shown(Value::from(status)));
    }
}
