//@ run
// A name whose snake case starts with a digit gives its module an underscore
// before the digit: `_1st` gets `_1st_ir`, `__2D` gets `_2d_ir`. Every form
// derives, and the modules are named as said.
#![allow(non_camel_case_types)]
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

#[derive(Debug, PartialEq, FromValue)]
pub struct _1st(u64);

#[derive(Debug, PartialEq, FromValue)]
#[zarvo(deserialize_with = parse_u64)]
pub struct __2D(u64);

#[derive(Debug, PartialEq, FromValue)]
pub struct _3rd<T>(T);

#[derive(Debug, PartialEq, FromValue)]
#[zarvo(deserialize_with = "parse_4th::<T>")]
pub struct _4th<T: FromValue>(T);

impl<T: FromValue> From<_4thIr<T>> for _4th<T> {
    fn from(ir: _4thIr<T>) -> Self {
        _4th(ir.0)
    }
}

fn parse_u64(v: Value) -> Result<u64, FromValueError> {
    u64::from_value_opt(v)
}

fn parse_4th<T: FromValue>(v: Value) -> Result<_4thIr<T>, FromValueError> {
    T::from_value_opt(v).map(_4thIr)
}

fn main() {
    let first: _1st_ir::_1stIr<u64> = _1stIr::try_from(Value::UInt(1)).unwrap();
    assert_eq!(_1st::from(first), _1st(1));
    let second: _2d_ir::__2DIr = __2DIr::try_from(Value::UInt(2)).unwrap();
    assert_eq!(second.0, 2);
    let fourth: _4th_ir::_4thIr<i64> = _4thIr::try_from(Value::Int(4)).unwrap();
    assert_eq!(fourth.0, 4);
    assert_eq!(_3rd::<u8>::from_value_opt(Value::UInt(3)), Ok(_3rd(3)));
    println!("{:?} {:?} {:?}", _1st::from_value(Value::UInt(1)), __2D::from_value(Value::UInt(2)), _4th::<u8>::from_value(Value::UInt(4)));
}
