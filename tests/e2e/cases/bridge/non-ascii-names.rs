//@ run
// Identifiers beyond ASCII cross the bridge by the compiler's own lexer; the
// names made from them (constants, intermediate types) are identifiers too.
use zarvo_common::prelude::{FromRow, FromValue};
use zarvo_common::{Row, Value};
use zarvo_derive::{FromRow, FromValue};

#[derive(Debug, FromRow)]
struct Größe {
    höhe: i64,
    r#straße: String,
}

#[derive(Debug, FromValue)]
#[repr(u8)]
enum Farbe {
    Grün = 1,
    Blau,
}

fn main() {
    println!("{} {}", Größe::HÖHE_FIELD, Größe::STRASSE_FIELD);
    let row = Row::from_pairs([("höhe", Value::Int(3)), ("straße", Value::from("Ring"))]);
    let größe = Größe::from_row_opt(row).unwrap();
    println!("{} {}", größe.höhe, größe.r#straße);
    println!("{:?}", Farbe::from_value_opt(Value::Bytes("Grün".as_bytes().to_vec())));
    let ir: Option<FarbeIr> = None;
    println!("{}", ir.is_none());
}
