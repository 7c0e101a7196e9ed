//@ run
// The function form calls the user's functions both ways: a value into the
// field, and the field back into a value, from the intermediate and from the
// struct itself.
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

mod money {
    use zarvo_common::{FromValueError, Value};

    // Cents arrive as text "12.34" and leave as an integer.
    pub fn cents_from_value(v: Value) -> Result<u64, FromValueError> {
        let parsed = match &v {
            Value::Bytes(b) => std::str::from_utf8(b).ok().and_then(|text| {
                let (whole, part) = text.split_once('.')?;
                Some(whole.parse::<u64>().ok()? * 100 + part.parse::<u64>().ok()?)
            }),
            _ => None,
        };
        parsed.ok_or(FromValueError(v))
    }
}

fn cents_to_value(x: u64) -> Value {
    Value::UInt(x)
}

#[derive(Debug, PartialEq, FromValue)]
#[zarvo(deserialize_with = "money::cents_from_value", serialize_with = cents_to_value)]
pub struct Cents(u64);

// With parameters the function returns the intermediate itself.
#[derive(Debug, PartialEq, FromValue)]
#[zarvo(
    bound = "T: std::str::FromStr,",
    deserialize_with = "split_list::<T>",
    serialize_with = "join_list"
)]
struct List<T: ToString>(Vec<T>);

// With parameters the derive writes no conversion of the intermediate into
// the struct; the user writes it.
impl<T: ToString> From<ListIr<T>> for List<T> {
    fn from(ir: ListIr<T>) -> Self {
        List(ir.0)
    }
}

fn split_list<T: std::str::FromStr + ToString>(v: Value) -> Result<ListIr<T>, FromValueError> {
    let items = match &v {
        Value::Bytes(b) => std::str::from_utf8(b)
            .ok()
            .and_then(|text| text.split(',').map(|item| item.parse().ok()).collect::<Option<Vec<T>>>()),
        _ => None,
    };
    items.map(ListIr).ok_or(FromValueError(v))
}

fn join_list<T: ToString>(items: Vec<T>) -> Value {
    let texts: Vec<String> = items.iter().map(ToString::to_string).collect();
    Value::from(texts.join(","))
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn main() {
    assert_eq!(Cents::from_value_opt(bytes("12.34")), Ok(Cents(1234)));
    assert_eq!(Cents::from_value_opt(Value::Int(5)), Err(FromValueError(Value::Int(5))));
    assert_eq!(Value::from(Cents(250)), Value::UInt(250));
    assert_eq!(Value::from(CentsIr::try_from(bytes("0.07")).unwrap()), Value::UInt(7));

    assert_eq!(List::<u8>::from_value_opt(bytes("1,2,3")), Ok(List(vec![1, 2, 3])));
    assert_eq!(List::<u8>::from_value_opt(bytes("1,x")), Err(FromValueError(bytes("1,x"))));
    assert_eq!(List::<String>::from_value_opt(bytes("a,b")), Ok(List(vec!["a".to_string(), "b".to_string()])));
    assert_eq!(Value::from(ListIr(vec![4u8, 5])), bytes("4,5"));

    println!("{:?} {:?}", Cents::from_value(bytes("1.50")), List::<i32>::from_value(bytes("-1,2")));
}
