//@ run
//@ manifest: renamed
//@ extern: db
// The crate search finds the runtime under the name the manifest gives it.
use db::{from_value_opt, Value};
use zarvo_derive::FromValue;

#[derive(FromValue, Debug, PartialEq)]
#[zarvo(is_string)]
enum Side {
    Left,
    Right,
}

// Names go out as bytes; shown as text.
fn shown(value: Value) -> String {
    match value {
        Value::Bytes(bytes) => format!("Bytes({:?})", String::from_utf8(bytes).unwrap()),
        other => format!("{other:?}"),
    }
}

fn main() {
    assert_eq!(from_value_opt::<Side>(Value::from("Right")), Ok(Side::Right));
    println!("Left -> {}", shown(Value::from(Side::Left)));
}
