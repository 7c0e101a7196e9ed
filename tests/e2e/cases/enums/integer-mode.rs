//@ run
// Integer mode: numbers only, signed or unsigned; a name is refused, and a
// discriminant past the signed range goes out unsigned.
use std::convert::TryFrom;

use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, FromValueError, Value};
use zarvo_derive::FromValue;

#[derive(FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(is_integer)]
#[repr(u64)]
enum Level {
    Off,
    Low = 70000,
    High = 9223372036854775808,
    Top = 18446744073709551614,
}

#[derive(FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(is_integer)]
enum Offset {
    Down = -5,
    Up = 3,
}

fn main() {
    for (value, level) in [
        (Value::Int(0), Level::Off),
        (Value::UInt(0), Level::Off),
        (Value::Int(70000), Level::Low),
        (Value::UInt(70000), Level::Low),
        (Value::UInt(9223372036854775808), Level::High),
        (Value::UInt(18446744073709551614), Level::Top),
    ] {
        assert_eq!(from_value_opt::<Level>(value.clone()), Ok(level), "{value:?}");
    }
    for refused in [Value::from("Off"), Value::Int(1), Value::Int(-1), Value::UInt(u64::MAX), Value::NULL] {
        assert_eq!(from_value_opt::<Level>(refused.clone()), Err(FromValueError(refused)));
    }
    assert_eq!(from_value_opt::<Offset>(Value::Int(-5)), Ok(Offset::Down));
    assert_eq!(from_value_opt::<Offset>(Value::Int(3)), Ok(Offset::Up));
    assert_eq!(from_value_opt::<Offset>(Value::UInt(3)), Ok(Offset::Up));

    // Taken by number, so rolled back through the representation.
    let ir = <Level as FromValue>::Intermediate::try_from(Value::UInt(70000)).unwrap();
    assert_eq!(Value::from(ir), Value::Int(70000));

    for level in [Level::Off, Level::Low, Level::High, Level::Top] {
        println!("{level:?} -> {:?}", Value::from(level));
    }
    for offset in [Offset::Down, Offset::Up] {
        println!("{offset:?} -> {:?}", Value::from(offset));
    }
}
