//@ run
// A generic newtype converts for every instantiation whose field type
// converts, and back where the field type's intermediate does.
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

#[derive(Debug, PartialEq, FromValue)]
struct Tagged<T>(Option<T>);

// The struct's own where clause is not copied: `bound` restates it.
#[derive(Debug, PartialEq, FromValue)]
#[zarvo(bound = "T: Copy + 'static,")]
struct Amount<T = i64>(T)
where
    T: Copy;

#[derive(Debug, PartialEq, FromValue)]
struct Id<T: Copy = u16>(T);

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn main() {
    assert_eq!(Tagged::<i64>::from_value_opt(Value::Int(-4)), Ok(Tagged(Some(-4))));
    assert_eq!(Tagged::<i64>::from_value_opt(Value::NULL), Ok(Tagged(None)));
    assert_eq!(Tagged::<String>::from_value_opt(bytes("kit")), Ok(Tagged(Some("kit".to_string()))));
    assert_eq!(Tagged::<u8>::from_value_opt(Value::Int(300)), Err(FromValueError(Value::Int(300))));

    let ir = TaggedIr::<Option<String>>::try_from(bytes("kit")).unwrap();
    assert_eq!(Value::from(ir), bytes("kit"));
    let ir = TaggedIr::<Option<u8>>::try_from(Value::NULL).unwrap();
    assert_eq!(Value::from(ir), Value::NULL);

    assert_eq!(Amount::<i64>::from_value_opt(Value::Int(5)), Ok(Amount(5)));
    assert_eq!(Amount::<u8>::from_value_opt(bytes("5")), Ok(Amount(5)));

    // A parameter's default is left to the struct.
    assert_eq!(Id::<u16>::from_value_opt(bytes("8")), Ok(Id(8)));
    assert_eq!(Id::<i32>::from_value_opt(Value::Int(-8)), Ok(Id(-8)));
    println!("{:?} {:?}", Id::<u16>::from_value(Value::UInt(1)), Id::<u64>::from_value(Value::UInt(2)));
}
