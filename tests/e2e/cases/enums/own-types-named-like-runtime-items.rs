//@ run
// Types beside the enum named like the runtime's and the standard library's
// items that its conversions name: the generated code reaches none of them.
#![allow(dead_code)]
use zarvo_common::prelude::FromValue as _;
use zarvo_derive::FromValue;

pub struct Value;
pub struct FromValue;
pub struct FromValueError;
pub struct TryFrom;
pub struct From;
pub struct Result;

#[derive(Debug, FromValue)]
#[repr(u8)]
enum Mood {
    Calm = 1,
    Angry,
}

#[derive(Debug, FromValue)]
#[zarvo(is_integer)]
#[repr(u8)]
enum Level {
    Low = 1,
    High = 200,
}

#[derive(Debug, FromValue)]
#[zarvo(is_string)]
enum Colour {
    Red,
    Green,
}

fn main() {
    use zarvo_common::Value as V;
    println!("{:?}", Mood::from_value_opt(V::Int(1)));
    println!("{:?}", Mood::from_value_opt(V::Bytes(b"Angry".to_vec())));
    println!("{:?}", Level::from_value_opt(V::UInt(200)));
    println!("{:?}", Colour::from_value_opt(V::Bytes(b"Green".to_vec())));
    println!("{:?}", Colour::from_value_opt(V::Int(0)));
    println!("{:?} {:?} {:?}", V::from(Mood::Angry), V::from(Level::High), V::from(Colour::Red));
}
