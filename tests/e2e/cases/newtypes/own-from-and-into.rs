//@ run
// Newtypes of every form beside the user's own `From` and `Into` (an e-mail
// header type is a natural `From`), themselves derived: the generated
// conversions name the standard library's traits by full path, so the user's
// types keep their meaning.
mod mail {
    use zarvo_derive::FromValue;

    #[derive(Debug, PartialEq, FromValue)]
    pub struct From(pub String);

    #[derive(Debug, PartialEq, FromValue)]
    pub struct Into<T>(pub T);

    #[derive(Debug, PartialEq, FromValue)]
    pub struct Sender(pub From);

    #[derive(Debug, PartialEq, FromValue)]
    pub struct Generic<T>(pub Option<Into<T>>);

    #[derive(Debug, PartialEq, FromValue)]
    #[zarvo(deserialize_with = "self::parse", serialize_with = "self::emit")]
    pub struct Function(pub i64);

    #[derive(Debug, PartialEq, FromValue)]
    #[zarvo(bound = "T: Default,", deserialize_with = "generic_function::<T>")]
    pub struct GenericFunction<T>(pub (T, i64));

    impl<T> std::convert::From<GenericFunctionIr<T>> for GenericFunction<T> {
        fn from(ir: GenericFunctionIr<T>) -> Self {
            GenericFunction(ir.0)
        }
    }

    pub fn parse(v: zarvo_common::Value) -> Result<i64, zarvo_common::FromValueError> {
        <i64 as zarvo_common::prelude::FromValue>::from_value_opt(v)
    }

    pub fn emit(x: i64) -> zarvo_common::Value {
        zarvo_common::Value::Int(x)
    }

    pub fn generic_function<T: Default>(
        v: zarvo_common::Value,
    ) -> Result<GenericFunctionIr<T>, zarvo_common::FromValueError> {
        parse(v).map(|n| GenericFunctionIr((T::default(), n)))
    }
}

use zarvo_common::prelude::FromValue;
use zarvo_common::Value;

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn main() {
    assert_eq!(mail::Sender::from_value_opt(bytes("a@b")), Ok(mail::Sender(mail::From("a@b".to_string()))));
    assert_eq!(Value::from(mail::SenderIr::try_from(bytes("a@b")).unwrap()), bytes("a@b"));
    assert_eq!(mail::Generic::<u8>::from_value_opt(Value::Int(3)), Ok(mail::Generic(Some(mail::Into(3)))));
    assert_eq!(mail::Function::from_value_opt(Value::Int(4)), Ok(mail::Function(4)));
    assert_eq!(Value::from(mail::Function(5)), Value::Int(5));
    assert_eq!(mail::GenericFunction::<u8>::from_value_opt(Value::Int(6)), Ok(mail::GenericFunction((0, 6))));
}
