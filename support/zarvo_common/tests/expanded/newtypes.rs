//! Single-field tuple structs without generic parameters.

use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, FromValueError, Value};

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common")]
#[derive(Debug, PartialEq)]
pub struct UserId(i64);

// Forwarding form: the field type's own conversion, both ways.
mod user_id_ir {
    use super::*;
    use zarvo_common::prelude::FromValue;
    use zarvo_common::Value;
    use std::convert::TryFrom;
    #[derive(Debug, Clone, Copy, Eq, PartialEq)]
    pub struct UserIdIr<T: FromValue>(T::Intermediate);
    impl TryFrom<Value> for UserIdIr<i64> {
        type Error = <<i64 as FromValue>::Intermediate as TryFrom<Value>>::Error;
        fn try_from(value: Value) -> std::result::Result<Self, Self::Error> {
            <i64 as FromValue>::Intermediate::try_from(value).map(Self)
        }
    }
    impl From<UserIdIr<i64>> for UserId {
        fn from(ir: UserIdIr<i64>) -> Self {
            Self(ir.0.into())
        }
    }
    impl<T: FromValue> From<UserIdIr<T>> for Value
    where
        T::Intermediate: Into<Value>,
    {
        fn from(ir: UserIdIr<T>) -> Self {
            ir.0.into()
        }
    }
}
pub use user_id_ir::UserIdIr;
impl zarvo_common::prelude::FromValue for UserId {
    type Intermediate = UserIdIr<i64>;
}

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common")]
#[derive(Debug, PartialEq)]
pub struct Nickname(pub Option<std::string::String>);

mod nickname_ir {
    use super::*;
    use zarvo_common::prelude::FromValue;
    use zarvo_common::Value;
    use std::convert::TryFrom;
    #[derive(Debug, Clone, Copy, Eq, PartialEq)]
    pub struct NicknameIr<T: FromValue>(T::Intermediate);
    impl TryFrom<Value> for NicknameIr<Option<std::string::String>> {
        type Error = <<Option<std::string::String> as FromValue>::Intermediate as TryFrom<Value>>::Error;
        fn try_from(value: Value) -> std::result::Result<Self, Self::Error> {
            <Option<std::string::String> as FromValue>::Intermediate::try_from(value).map(Self)
        }
    }
    impl From<NicknameIr<Option<std::string::String>>> for Nickname {
        fn from(ir: NicknameIr<Option<std::string::String>>) -> Self {
            Self(ir.0.into())
        }
    }
    impl<T: FromValue> From<NicknameIr<T>> for Value
    where
        T::Intermediate: Into<Value>,
    {
        fn from(ir: NicknameIr<T>) -> Self {
            ir.0.into()
        }
    }
}
pub use nickname_ir::NicknameIr;
impl zarvo_common::prelude::FromValue for Nickname {
    type Intermediate = NicknameIr<Option<std::string::String>>;
}

/// The user's conversion: a temperature sent as a double or as text.
fn celsius_from_value(v: Value) -> Result<f64, FromValueError> {
    match v {
        Value::Double(x) if x >= -273.15 => Ok(x),
        v => Err(FromValueError(v)),
    }
}

fn celsius_to_value(x: f64) -> Value {
    Value::Double(x)
}

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common", deserialize_with = "celsius_from_value", serialize_with = "celsius_to_value")]
#[derive(Debug, PartialEq)]
pub struct Celsius(f64);

// Function form with a way back: both the intermediate and the struct
// convert into a value through the named function.
mod celsius_ir {
    use super::*;
    pub struct CelsiusIr(pub f64);
    impl std::convert::TryFrom<zarvo_common::Value> for CelsiusIr {
        type Error = zarvo_common::FromValueError;
        fn try_from(v: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
            celsius_from_value(v).map(Self)
        }
    }
    impl std::convert::From<CelsiusIr> for Celsius {
        fn from(x: CelsiusIr) -> Celsius {
            Celsius(x.0)
        }
    }
    impl From<CelsiusIr> for zarvo_common::Value {
        fn from(x: CelsiusIr) -> Self {
            celsius_to_value(x.0)
        }
    }
    impl From<Celsius> for zarvo_common::Value {
        fn from(x: Celsius) -> Self {
            celsius_to_value(x.0)
        }
    }
}
pub use celsius_ir::CelsiusIr;
impl zarvo_common::prelude::FromValue for Celsius {
    type Intermediate = CelsiusIr;
}

fn slug_from_value(v: Value) -> Result<String, FromValueError> {
    match v {
        Value::Bytes(ref b) if !b.is_empty() && b.iter().all(|c| c.is_ascii_lowercase() || *c == b'-') => {
            Ok(String::from_utf8(b.clone()).unwrap())
        }
        v => Err(FromValueError(v)),
    }
}

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common", deserialize_with = "slug_from_value", bound = "T: Clone")]
#[derive(Debug, PartialEq)]
pub struct Slug(String);

// Function form without a way back; `bound` is ignored without generics.
mod slug_ir {
    use super::*;
    pub struct SlugIr(pub String);
    impl std::convert::TryFrom<zarvo_common::Value> for SlugIr {
        type Error = zarvo_common::FromValueError;
        fn try_from(v: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
            slug_from_value(v).map(Self)
        }
    }
    impl std::convert::From<SlugIr> for Slug {
        fn from(x: SlugIr) -> Slug {
            Slug(x.0)
        }
    }
}
pub use slug_ir::SlugIr;
impl zarvo_common::prelude::FromValue for Slug {
    type Intermediate = SlugIr;
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

#[test]
fn forwarding_form_converts_as_the_field_type() {
    let cases = [
        (Value::Int(7), Some(UserId(7))),
        (Value::UInt(7), Some(UserId(7))),
        (bytes("-12"), Some(UserId(-12))),
        (Value::UInt(u64::MAX), None),
        (bytes("seven"), None),
        (Value::NULL, None),
    ];
    for (input, expected) in cases {
        let converted = from_value_opt::<UserId>(input.clone());
        assert_eq!(converted, expected.ok_or(FromValueError(input)));
    }
}

#[test]
fn forwarding_form_rolls_back_to_the_value_taken() {
    for input in [Value::UInt(3), bytes("3"), Value::Int(3)] {
        let ir = UserId::get_intermediate(input.clone()).unwrap();
        assert_eq!(Value::from(ir), input);
    }
    let cases = [
        (Value::NULL, Nickname(None)),
        (bytes("kit"), Nickname(Some("kit".to_string()))),
    ];
    for (input, expected) in cases {
        assert_eq!(from_value_opt::<Nickname>(input.clone()), Ok(expected));
        assert_eq!(Value::from(Nickname::get_intermediate(input.clone()).unwrap()), input);
    }
    assert_eq!(from_value_opt::<Nickname>(Value::Int(1)), Err(FromValueError(Value::Int(1))));
}

#[test]
fn function_form_converts_through_the_named_functions() {
    assert_eq!(from_value_opt::<Celsius>(Value::Double(21.5)), Ok(Celsius(21.5)));
    for refused in [Value::Double(-300.0), bytes("21.5"), Value::NULL] {
        assert_eq!(from_value_opt::<Celsius>(refused.clone()), Err(FromValueError(refused)));
    }
    let ir = Celsius::get_intermediate(Value::Double(-4.0)).unwrap();
    assert_eq!(Value::from(ir), Value::Double(-4.0));
    assert_eq!(Value::from(Celsius(12.0)), Value::Double(12.0));

    assert_eq!(from_value_opt::<Slug>(bytes("hello-world")), Ok(Slug("hello-world".to_string())));
    assert_eq!(from_value_opt::<Slug>(bytes("Hello")), Err(FromValueError(bytes("Hello"))));
}
