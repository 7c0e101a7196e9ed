//! Single-field tuple structs with a lifetime, a type and a const parameter.

use std::convert::TryFrom;
use std::marker::PhantomData;

use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, FromValueError, Value};

/// The user's own generic column type: a `T` sent as text of at most `N`
/// bytes, or as any other value that `T` takes.
#[derive(Debug, PartialEq)]
pub struct Capped<'a, T, const N: usize>(pub T, PhantomData<&'a ()>);

pub struct CappedIr<'a, T: FromValue, const N: usize>(T::Intermediate, PhantomData<&'a ()>);

impl<'a, T: FromValue, const N: usize> TryFrom<Value> for CappedIr<'a, T, N> {
    type Error = FromValueError;
    fn try_from(v: Value) -> Result<Self, FromValueError> {
        match v {
            Value::Bytes(ref text) if text.len() > N => Err(FromValueError(v)),
            v => T::Intermediate::try_from(v).map(|ir| CappedIr(ir, PhantomData)),
        }
    }
}

impl<'a, T: FromValue, const N: usize> From<CappedIr<'a, T, N>> for Capped<'a, T, N> {
    fn from(ir: CappedIr<'a, T, N>) -> Self {
        Capped(ir.0.into(), PhantomData)
    }
}

impl<'a, T: FromValue, const N: usize> From<CappedIr<'a, T, N>> for Value
where
    T::Intermediate: Into<Value>,
{
    fn from(ir: CappedIr<'a, T, N>) -> Value {
        ir.0.into()
    }
}

impl<'a, T: FromValue, const N: usize> FromValue for Capped<'a, T, N> {
    type Intermediate = CappedIr<'a, T, N>;
}

fn capped<'a, T, const N: usize>(value: T) -> Capped<'a, T, N> {
    Capped(value, PhantomData)
}

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common", bound = "T: Clone")]
#[derive(Debug, PartialEq)]
pub struct Short<'a, T: FromValue, const N: usize = 8>(Capped<'a, T, N>);

// Forwarding form: no module; the intermediate is generic over the field type.
pub struct ShortIr<T: zarvo_common::prelude::FromValue>(pub T::Intermediate);
impl<'a, T: FromValue, const N: usize,> std::convert::TryFrom<zarvo_common::Value> for ShortIr<Capped<'a, T, N>>
where
    T: Clone,
    Capped<'a, T, N>: zarvo_common::prelude::FromValue,
{
    type Error = <<Capped<'a, T, N> as zarvo_common::prelude::FromValue>::Intermediate as std::convert::TryFrom<zarvo_common::Value>>::Error;
    fn try_from(value: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
        <Capped<'a, T, N> as zarvo_common::prelude::FromValue>::Intermediate::try_from(value).map(Self)
    }
}
impl<'a, T: FromValue, const N: usize,> From<ShortIr<Capped<'a, T, N>>> for Short<'a, T, N,>
where
    T: Clone,
    Capped<'a, T, N>: zarvo_common::prelude::FromValue,
{
    fn from(ir: ShortIr<Capped<'a, T, N>>) -> Self {
        Self(ir.0.into())
    }
}
impl<'a, T: FromValue, const N: usize,> From<ShortIr<Capped<'a, T, N>>> for zarvo_common::Value
where
    T: Clone,
    Capped<'a, T, N>: zarvo_common::prelude::FromValue,
    <Capped<'a, T, N> as zarvo_common::prelude::FromValue>::Intermediate: Into<zarvo_common::Value>,
{
    fn from(ir: ShortIr<Capped<'a, T, N>>) -> Self {
        ir.0.into()
    }
}
impl<'a, T: FromValue, const N: usize,> zarvo_common::prelude::FromValue for Short<'a, T, N,>
where
    T: Clone,
    Capped<'a, T, N>: zarvo_common::prelude::FromValue,
{
    type Intermediate = ShortIr<Capped<'a, T, N>>;
}

/// The user's conversion functions for `Limited`.
fn limited_from_value<'a, T: FromValue, const N: usize>(v: Value) -> Result<LimitedIr<'a, T, N>, FromValueError> {
    Capped::<T, N>::from_value_opt(v).map(LimitedIr)
}

fn limited_to_value<T: Into<Value>, const N: usize>(x: Capped<'_, T, N>) -> Value {
    x.0.into()
}

// #[derive(FromValue)]
// #[zarvo(
//     crate_name = "zarvo_common",
//     bound = "T: FromValue + Into<Value>",
//     deserialize_with = "limited_from_value",
//     serialize_with = "limited_to_value",
// )]
#[derive(Debug, PartialEq)]
pub struct Limited<'a, T, const N: usize>(Capped<'a, T, N>);

// Function form: the intermediate holds the field itself and names the
// struct's parameters bare.
mod limited_ir {
    use super::*;
    pub struct LimitedIr<'a, T, const N: usize,>(pub Capped<'a, T, N>);
    impl<'a, T, const N: usize,> std::convert::TryFrom<zarvo_common::Value> for LimitedIr<'a, T, N,>
    where
        T: FromValue + Into<Value>,
    {
        type Error = zarvo_common::FromValueError;
        fn try_from(v: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
            limited_from_value(v)
        }
    }
    impl<'a, T, const N: usize,> From<LimitedIr<'a, T, N,>> for zarvo_common::Value
    where
        T: FromValue + Into<Value>,
    {
        fn from(x: LimitedIr<'a, T, N,>) -> Self {
            limited_to_value(x.0)
        }
    }
}
pub use limited_ir::LimitedIr;
impl<'a, T, const N: usize,> zarvo_common::prelude::FromValue for Limited<'a, T, N,>
where
    T: FromValue + Into<Value>,
{
    type Intermediate = LimitedIr<'a, T, N,>;
}

// Not generated: the function form makes no conversion from its intermediate
// into the struct, and the runtime needs one, so the user writes it.
impl<'a, T, const N: usize> From<LimitedIr<'a, T, N>> for Limited<'a, T, N> {
    fn from(ir: LimitedIr<'a, T, N>) -> Self {
        Limited(ir.0)
    }
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

#[test]
fn forwarding_form_converts_as_the_field_type() {
    let cases = [
        (Value::Int(5), Some(5)),
        (bytes("123"), Some(123)),
        (bytes("1234"), None), // longer than N
        (bytes("ab"), None),   // not a number
        (Value::NULL, None),
    ];
    for (input, expected) in cases {
        let converted = from_value_opt::<Short<'static, i64, 3>>(input.clone());
        assert_eq!(converted, expected.map(|x| Short(capped(x))).ok_or(FromValueError(input)));
    }
    let default_width = from_value_opt::<Short<'static, String>>(bytes("eight ch"));
    assert_eq!(default_width, Ok(Short(capped("eight ch".to_string()))));
}

#[test]
fn forwarding_form_rolls_back_to_the_value_taken() {
    for input in [bytes("42"), Value::UInt(42)] {
        let ir = Short::<'static, i64, 3>::get_intermediate(input.clone()).unwrap();
        assert_eq!(Value::from(ir), input);
    }
}

#[test]
fn function_form_converts_through_the_named_functions() {
    let converted = from_value_opt::<Limited<'static, u8, 2>>(bytes("17"));
    assert_eq!(converted, Ok(Limited(capped(17))));
    for refused in [bytes("170"), Value::Int(300), Value::Double(1.0)] {
        assert_eq!(from_value_opt::<Limited<'static, u8, 2>>(refused.clone()), Err(FromValueError(refused)));
    }
    // the way back goes through the named function, not the value taken
    let ir = Limited::<'static, u8, 2>::get_intermediate(bytes("17")).unwrap();
    assert_eq!(Value::from(ir), Value::UInt(17));
}
