//@ run
// A field whose constant name would begin with a digit: the constant gets an
// underscore in front, as matrix-like rows need.
use zarvo_common::prelude::FromRow;
use zarvo_common::{Row, Value};
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct Ranked {
    id: i64,
    _1st: i64,
    _11: i64,
    #[zarvo(rename = "m12")]
    _12: i64,
    _٣: i64,
}

fn main() {
    println!("{} {} {} {}", Ranked::ID_FIELD, Ranked::_1ST_FIELD, Ranked::_11_FIELD, Ranked::_12_FIELD);
    // A digit of another script starts no identifier either.
    println!("{}", Ranked::_٣_FIELD);
    let row = Row::from_pairs([("id", Value::Int(1)), ("_1st", Value::Int(2)), ("_11", Value::Int(3)), ("m12", Value::Int(4)), ("_٣", Value::Int(5))]);
    let ranked = Ranked::from_row_opt(row).unwrap();
    println!("{} {} {} {} {}", ranked.id, ranked._1st, ranked._11, ranked._12, ranked._٣);
}
