//@ run
// A row with two columns of one name: the last of them is taken, and a value
// goes back to that same column. Two fields of one column: the second finds
// nothing, so the first field's value goes back.
use zarvo_common::prelude::FromRow;
use zarvo_common::{FromRowError, Row, Value};
use zarvo_derive::FromRow;

#[derive(Debug, PartialEq, FromRow)]
pub struct Pair {
    id: i64,
    name: String,
}

#[derive(Debug, PartialEq, FromRow)]
pub struct Twice {
    a: i64,
    #[zarvo(rename = "a")]
    b: i64,
}

fn main() {
    let row = Row::from_pairs([("id", Value::Int(1)), ("name", Value::from("kit")), ("id", Value::Int(2))]);
    println!("{:?}", Pair::from_row_opt(row));

    let input = Row::from_pairs([("id", Value::Int(1)), ("name", Value::Int(3)), ("id", Value::Int(2))]);
    let FromRowError(row) = Pair::from_row_opt(input.clone()).unwrap_err();
    assert_eq!(row, input);
    println!("given back: {:?}", row.unwrap());

    assert_eq!(Twice::A_FIELD, Twice::B_FIELD);
    for input in [
        Row::from_pairs([("a", Value::Int(1))]),
        Row::from_pairs([("a", Value::Int(1)), ("a", Value::Int(2))]),
    ] {
        let FromRowError(row) = Twice::from_row_opt(input.clone()).unwrap_err();
        assert_eq!(row, input);
        println!("given back: {:?}", row.unwrap());
    }
}
