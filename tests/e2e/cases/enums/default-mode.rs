//@ run
// Default mode: a value names a variant by its name or by its number; the
// name keeps the value for rollback, the number is given back as a number.
use std::convert::TryFrom;

use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, FromValueError, Value};
use zarvo_derive::FromValue;

#[derive(FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(rename_all = "snake_case", allow_invalid_discriminants, allow_sparse_enum)]
#[repr(i8)]
enum Colour {
    #[zarvo(explicit_invalid)]
    Unset = 0,
    DarkRed = 2,
    LightBlue = 1,
    Black = -3,
    #[zarvo(rename = "grey")]
    Gray = 3,
}

type Ir = <Colour as FromValue>::Intermediate;

fn main() {
    let by_name = [
        ("dark_red", Colour::DarkRed),
        ("light_blue", Colour::LightBlue),
        ("black", Colour::Black),
        ("grey", Colour::Gray),
        ("", Colour::Unset),
    ];
    for (name, colour) in by_name {
        assert_eq!(from_value_opt::<Colour>(Value::from(name)), Ok(colour), "{name:?}");
    }
    let by_number = [(0, Colour::Unset), (1, Colour::LightBlue), (2, Colour::DarkRed), (-3, Colour::Black), (3, Colour::Gray)];
    for (number, colour) in by_number {
        assert_eq!(from_value_opt::<Colour>(Value::Int(number)), Ok(colour), "{number}");
        if number >= 0 {
            assert_eq!(from_value_opt::<Colour>(Value::UInt(number as u64)), Ok(colour), "{number}");
        }
    }

    // Refused values come back whole: a name that `rename` replaced, the
    // name as written, a number out of the list, another kind of value.
    for refused in [Value::from("gray"), Value::from("DarkRed"), Value::Int(4), Value::UInt(u64::MAX), Value::NULL, Value::Double(1.0)] {
        assert_eq!(from_value_opt::<Colour>(refused.clone()), Err(FromValueError(refused)));
    }
    // A negative number is never an unsigned one.
    assert_eq!(from_value_opt::<Colour>(Value::UInt(-3i64 as u64)), Err(FromValueError(Value::UInt(-3i64 as u64))));

    // Rollback: a value taken by name is handed back as it came; one taken
    // by number comes back through the representation.
    let parsed = Ir::try_from(Value::from("dark_red")).unwrap();
    assert_eq!(Value::from(parsed), Value::from("dark_red"));
    let ready = Ir::try_from(Value::UInt(2)).unwrap();
    assert_eq!(Value::from(ready), Value::Int(2));
    let committed: Colour = Ir::try_from(Value::from("black")).unwrap().into();
    assert_eq!(committed, Colour::Black);

    for colour in [Colour::Unset, Colour::LightBlue, Colour::DarkRed, Colour::Black, Colour::Gray] {
        println!("{colour:?} -> {:?}", Value::from(colour));
    }
}
