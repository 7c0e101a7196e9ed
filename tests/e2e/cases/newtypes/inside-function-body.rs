//@ run
// Newtypes declared inside a function body, beside a field type declared
// there too: both forwarding forms and the function form without parameters
// serve them.
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

fn main() {
    #[derive(Debug, PartialEq, FromValue)]
    struct Local(i64);

    #[derive(Debug, PartialEq, FromValue)]
    struct Plain(Local);

    #[derive(Debug, PartialEq, FromValue)]
    struct Generic<T>(Option<T>);

    #[derive(Debug, PartialEq, FromValue)]
    #[zarvo(deserialize_with = parse, serialize_with = emit)]
    struct Function(Local);

    fn parse(v: Value) -> Result<Local, FromValueError> {
        i64::from_value_opt(v).map(Local)
    }

    fn emit(x: Local) -> Value {
        Value::Int(x.0)
    }

    assert_eq!(Plain::from_value_opt(Value::Int(1)), Ok(Plain(Local(1))));
    assert_eq!(Generic::<Local>::from_value_opt(Value::Int(2)), Ok(Generic(Some(Local(2)))));
    assert_eq!(Function::from_value_opt(Value::Int(3)), Ok(Function(Local(3))));
    assert_eq!(Value::from(Function(Local(4))), Value::Int(4));
    println!("{:?} {:?}", Plain::from_value(Value::Int(5)), Function::from_value(Value::Int(6)));
}
