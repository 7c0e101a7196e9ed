//@ run
// Field types that name the user's own `Value`, `FromValue` and `TryFrom`
// (and a trait called `Value`), in every form, beside the struct: the
// generated code names the runtime's and the standard library's items by
// full path, so these keep the meaning the user gave them.
mod own {
    use zarvo_derive::FromValue;

    // Types named like the runtime's items, themselves derived.
    #[derive(Debug, PartialEq, FromValue)]
    pub struct Value(pub i64);

    #[derive(Debug, PartialEq, FromValue)]
    pub struct FromValue<T>(pub T);

    #[derive(Debug, PartialEq, FromValue)]
    pub struct TryFrom(pub u8);

    // Forwarding forms.
    #[derive(Debug, PartialEq, FromValue)]
    pub struct Plain(pub Value);

    #[derive(Debug, PartialEq, FromValue)]
    pub struct Generic<T>(pub Option<FromValue<T>>);

    // Function forms, through the user's functions written in the user's names.
    #[derive(Debug, PartialEq, FromValue)]
    #[zarvo(deserialize_with = "self::try_from", serialize_with = "self::into_value")]
    pub struct Function(pub TryFrom);

    #[derive(Debug, PartialEq, FromValue)]
    #[zarvo(bound = "T: Default,", deserialize_with = "generic_function::<T>")]
    pub struct GenericFunction<T>(pub (T, Value));

    impl<T> From<GenericFunctionIr<T>> for GenericFunction<T> {
        fn from(ir: GenericFunctionIr<T>) -> Self {
            GenericFunction(ir.0)
        }
    }

    pub fn try_from(v: zarvo_common::Value) -> Result<TryFrom, zarvo_common::FromValueError> {
        <TryFrom as zarvo_common::prelude::FromValue>::from_value_opt(v)
    }

    pub fn into_value(x: TryFrom) -> zarvo_common::Value {
        zarvo_common::Value::UInt(x.0.into())
    }

    pub fn generic_function<T: Default>(
        v: zarvo_common::Value,
    ) -> Result<GenericFunctionIr<T>, zarvo_common::FromValueError> {
        <Value as zarvo_common::prelude::FromValue>::from_value_opt(v).map(|n| GenericFunctionIr((T::default(), n)))
    }
}

mod traits {
    use zarvo_derive::FromValue;

    // A trait named `Value`, behind a pointer in the field types.
    pub trait Value {
        fn number(&self) -> i64;
    }

    impl Value for i64 {
        fn number(&self) -> i64 {
            *self
        }
    }

    #[derive(FromValue)]
    #[zarvo(deserialize_with = boxed)]
    pub struct Boxed(pub Box<dyn Value>);

    #[derive(FromValue)]
    #[zarvo(deserialize_with = "borrowed::<'a>")]
    pub struct Borrowed<'a>(pub Box<dyn Value + 'a>);

    impl<'a> From<BorrowedIr<'a>> for Borrowed<'a> {
        fn from(ir: BorrowedIr<'a>) -> Self {
            Borrowed(ir.0)
        }
    }

    fn number(v: zarvo_common::Value) -> Result<i64, zarvo_common::FromValueError> {
        <i64 as zarvo_common::prelude::FromValue>::from_value_opt(v)
    }

    pub fn boxed(v: zarvo_common::Value) -> Result<Box<dyn Value>, zarvo_common::FromValueError> {
        number(v).map(|n| Box::new(n) as Box<dyn Value>)
    }

    pub fn borrowed<'a>(v: zarvo_common::Value) -> Result<BorrowedIr<'a>, zarvo_common::FromValueError> {
        number(v).map(|n| BorrowedIr(Box::new(n)))
    }
}

use zarvo_common::prelude::FromValue;
use zarvo_common::Value;

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn main() {
    assert_eq!(own::Plain::from_value_opt(Value::Int(7)), Ok(own::Plain(own::Value(7))));
    assert_eq!(Value::from(own::PlainIr::try_from(Value::Int(7)).unwrap()), Value::Int(7));
    assert_eq!(
        own::Generic::<String>::from_value_opt(bytes("x")),
        Ok(own::Generic(Some(own::FromValue("x".to_string()))))
    );
    assert_eq!(own::Generic::<u8>::from_value_opt(Value::NULL), Ok(own::Generic(None)));
    assert_eq!(own::Function::from_value_opt(Value::UInt(3)), Ok(own::Function(own::TryFrom(3))));
    assert_eq!(Value::from(own::Function(own::TryFrom(4))), Value::UInt(4));
    assert_eq!(
        own::GenericFunction::<u8>::from_value_opt(Value::Int(-2)),
        Ok(own::GenericFunction((0, own::Value(-2))))
    );
    assert_eq!(traits::Boxed::from_value(Value::Int(5)).0.number(), 5);
    assert_eq!(traits::Borrowed::from_value(Value::Int(6)).0.number(), 6);
    assert!(traits::Boxed::from_value_opt(bytes("no")).is_err());
    println!("{:?}", own::Plain::from_value(Value::Int(1)));
}
