//@ run
// The runtime alone, without a derive: values taken out of a row by name
// and put back leave the row as it was.
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Row, Value};

fn main() {
    let original = Row::from_pairs([("id", Value::Int(7)), ("name", Value::from("kit")), ("id", Value::UInt(8))]);
    let mut row = original.clone();
    let columns = row.columns();
    let id = row.take_opt::<Value, &str>("id");
    let name = row.take_opt::<Value, &str>("name");
    println!("id: {id:?}");
    println!("name: {name:?}");
    println!("again: {:?}", row.take_opt::<Value, &str>("name"));
    let refused = i8::from_value_opt(Value::Int(300));
    assert_eq!(refused, Err(FromValueError(Value::Int(300))));
    row.place(columns.iter().rposition(|c| c.name_str() == "id").unwrap(), id.unwrap().unwrap());
    row.place(1, name.unwrap().unwrap());
    assert_eq!(row, original);
    println!("put back: {:?}", row.unwrap());
}
