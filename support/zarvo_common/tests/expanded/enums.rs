//! Field-less enums in the three modes.

use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, FromValueError, Value};

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common", rename_all = "snake_case", allow_invalid_discriminants)]
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
#[repr(i8)]
pub enum Colour {
    // #[zarvo(explicit_invalid)]
    Unset = 0,
    DarkRed = 2,
    LightBlue = 1,
    Black = -3,
    // #[zarvo(rename = "grey")]
    Gray = 3,
}

// Default mode: the variants come sorted by discriminant, each with a name
// arm and a number arm; the explicitly invalid zero has the empty name.
pub struct ColourIr(ColourIrParsed);
enum ColourIrParsed {
    #[doc = r" Type instance is ready without parsing."]
    Ready(Colour),
    #[doc = r" Type instance is successfully parsed from this value."]
    Parsed(Colour, zarvo_common::Value),
}
impl ColourIrParsed {
    fn commit(self) -> Colour {
        match self {
            Self::Ready(t) | Self::Parsed(t, _) => t,
        }
    }
    fn rollback(self) -> zarvo_common::Value {
        match self {
            Self::Ready(t) => t.into(),
            Self::Parsed(_, v) => v,
        }
    }
}
impl std::convert::TryFrom<zarvo_common::Value> for ColourIr {
    type Error = zarvo_common::FromValueError;
    fn try_from(v: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
        match v {
            zarvo_common::Value::Bytes(ref x) if x == b"black" => {
                Ok(ColourIr(ColourIrParsed::Parsed(Colour::Black, v)))
            }
            zarvo_common::Value::Int(-3) => {
                Ok(ColourIr(ColourIrParsed::Ready(Colour::Black)))
            }
            zarvo_common::Value::Bytes(ref x) if x == b"" => {
                Ok(ColourIr(ColourIrParsed::Parsed(Colour::Unset, v)))
            }
            zarvo_common::Value::Int(0) | zarvo_common::Value::UInt(0) => {
                Ok(ColourIr(ColourIrParsed::Ready(Colour::Unset)))
            }
            zarvo_common::Value::Bytes(ref x) if x == b"light_blue" => {
                Ok(ColourIr(ColourIrParsed::Parsed(Colour::LightBlue, v)))
            }
            zarvo_common::Value::Int(1) | zarvo_common::Value::UInt(1) => {
                Ok(ColourIr(ColourIrParsed::Ready(Colour::LightBlue)))
            }
            zarvo_common::Value::Bytes(ref x) if x == b"dark_red" => {
                Ok(ColourIr(ColourIrParsed::Parsed(Colour::DarkRed, v)))
            }
            zarvo_common::Value::Int(2) | zarvo_common::Value::UInt(2) => {
                Ok(ColourIr(ColourIrParsed::Ready(Colour::DarkRed)))
            }
            zarvo_common::Value::Bytes(ref x) if x == b"grey" => {
                Ok(ColourIr(ColourIrParsed::Parsed(Colour::Gray, v)))
            }
            zarvo_common::Value::Int(3) | zarvo_common::Value::UInt(3) => {
                Ok(ColourIr(ColourIrParsed::Ready(Colour::Gray)))
            }
            v => Err(zarvo_common::FromValueError(v)),
        }
    }
}
impl std::convert::From<ColourIr> for Colour {
    fn from(value: ColourIr) -> Self {
        value.0.commit()
    }
}
impl std::convert::From<ColourIr> for zarvo_common::Value {
    fn from(value: ColourIr) -> Self {
        value.0.rollback()
    }
}
impl zarvo_common::prelude::FromValue for Colour {
    type Intermediate = ColourIr;
}
impl std::convert::From<Colour> for zarvo_common::Value {
    fn from(x: Colour) -> Self {
        zarvo_common::Value::Int(x as i8 as i64)
    }
}

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common", is_integer)]
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
#[repr(u64)]
pub enum Level {
    Off,
    Low = 70000,
    High = 4294967296,
}

// Integer mode: number arms only, in declaration order.
pub struct LevelIr(LevelIrParsed);
enum LevelIrParsed {
    #[doc = r" Type instance is ready without parsing."]
    Ready(Level),
    #[doc = r" Type instance is successfully parsed from this value."]
    Parsed(Level, zarvo_common::Value),
}
impl LevelIrParsed {
    fn commit(self) -> Level {
        match self {
            Self::Ready(t) | Self::Parsed(t, _) => t,
        }
    }
    fn rollback(self) -> zarvo_common::Value {
        match self {
            Self::Ready(t) => t.into(),
            Self::Parsed(_, v) => v,
        }
    }
}
impl std::convert::TryFrom<zarvo_common::Value> for LevelIr {
    type Error = zarvo_common::FromValueError;
    fn try_from(v: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
        match v {
            zarvo_common::Value::Int(0) | zarvo_common::Value::UInt(0) => {
                Ok(LevelIr(LevelIrParsed::Ready(Level::Off)))
            }
            zarvo_common::Value::Int(70000) | zarvo_common::Value::UInt(70000) => {
                Ok(LevelIr(LevelIrParsed::Ready(Level::Low)))
            }
            zarvo_common::Value::Int(4294967296) | zarvo_common::Value::UInt(4294967296) => {
                Ok(LevelIr(LevelIrParsed::Ready(Level::High)))
            }
            v => Err(zarvo_common::FromValueError(v)),
        }
    }
}
impl std::convert::From<LevelIr> for Level {
    fn from(value: LevelIr) -> Self {
        value.0.commit()
    }
}
impl std::convert::From<LevelIr> for zarvo_common::Value {
    fn from(value: LevelIr) -> Self {
        value.0.rollback()
    }
}
impl zarvo_common::prelude::FromValue for Level {
    type Intermediate = LevelIr;
}
impl std::convert::From<Level> for zarvo_common::Value {
    fn from(x: Level) -> Self {
        let repr = x as u64;
        match <i64 as std::convert::TryFrom<u64>>::try_from(repr) {
            Ok(x) => zarvo_common::Value::Int(x),
            _ => zarvo_common::Value::UInt(repr as u64),
        }
    }
}

// #[derive(FromValue)]
// #[zarvo(crate_name = "zarvo_common", is_string, rename_all = "kebab-case")]
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum Shape {
    Circle,
    SquareBox,
    // #[zarvo(rename = "tri")]
    Triangle,
}

// String mode: name arms only, and the way back gives the name.
pub struct ShapeIr(ShapeIrParsed);
enum ShapeIrParsed {
    #[doc = r" Type instance is ready without parsing."]
    Ready(Shape),
    #[doc = r" Type instance is successfully parsed from this value."]
    Parsed(Shape, zarvo_common::Value),
}
impl ShapeIrParsed {
    fn commit(self) -> Shape {
        match self {
            Self::Ready(t) | Self::Parsed(t, _) => t,
        }
    }
    fn rollback(self) -> zarvo_common::Value {
        match self {
            Self::Ready(t) => t.into(),
            Self::Parsed(_, v) => v,
        }
    }
}
impl std::convert::TryFrom<zarvo_common::Value> for ShapeIr {
    type Error = zarvo_common::FromValueError;
    fn try_from(v: zarvo_common::Value) -> std::result::Result<Self, Self::Error> {
        match v {
            zarvo_common::Value::Bytes(ref x) if x == b"circle" => {
                Ok(ShapeIr(ShapeIrParsed::Parsed(Shape::Circle, v)))
            }
            zarvo_common::Value::Bytes(ref x) if x == b"square-box" => {
                Ok(ShapeIr(ShapeIrParsed::Parsed(Shape::SquareBox, v)))
            }
            zarvo_common::Value::Bytes(ref x) if x == b"tri" => {
                Ok(ShapeIr(ShapeIrParsed::Parsed(Shape::Triangle, v)))
            }
            v => Err(zarvo_common::FromValueError(v)),
        }
    }
}
impl std::convert::From<ShapeIr> for Shape {
    fn from(value: ShapeIr) -> Self {
        value.0.commit()
    }
}
impl std::convert::From<ShapeIr> for zarvo_common::Value {
    fn from(value: ShapeIr) -> Self {
        value.0.rollback()
    }
}
impl zarvo_common::prelude::FromValue for Shape {
    type Intermediate = ShapeIr;
}
impl std::convert::From<Shape> for zarvo_common::Value {
    fn from(x: Shape) -> Self {
        match x {
            Shape::Circle => zarvo_common::Value::Bytes(b"circle".to_vec()),
            Shape::SquareBox => zarvo_common::Value::Bytes(b"square-box".to_vec()),
            Shape::Triangle => zarvo_common::Value::Bytes(b"tri".to_vec())
        }
    }
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

/// Converts through the intermediate, as generated code does, and gives the
/// converted value together with what a rollback of the same value gives.
fn convert_and_roll_back<T: FromValue>(v: Value) -> Result<(T, Value), FromValueError>
where
    T::Intermediate: Into<Value>,
{
    let committed = Into::<T>::into(T::get_intermediate(v.clone())?);
    let rolled_back = Into::<Value>::into(T::get_intermediate(v)?);
    Ok((committed, rolled_back))
}

#[test]
fn default_mode_takes_names_and_numbers() {
    use Colour::*;
    let cases = [
        // a name is kept as it came; a number rolls back as the variant's value
        (bytes("black"), Black, bytes("black")),
        (Value::Int(-3), Black, Value::Int(-3)),
        (bytes(""), Unset, bytes("")),
        (Value::Int(0), Unset, Value::Int(0)),
        (Value::UInt(0), Unset, Value::Int(0)),
        (bytes("light_blue"), LightBlue, bytes("light_blue")),
        (Value::UInt(1), LightBlue, Value::Int(1)),
        (bytes("dark_red"), DarkRed, bytes("dark_red")),
        (Value::Int(2), DarkRed, Value::Int(2)),
        (bytes("grey"), Gray, bytes("grey")),
        (Value::UInt(3), Gray, Value::Int(3)),
    ];
    for (input, variant, rolled_back) in cases {
        assert_eq!(convert_and_roll_back::<Colour>(input.clone()), Ok((variant, rolled_back)), "{input:?}");
    }
}

#[test]
fn default_mode_refuses_other_values_whole() {
    let refused = [
        bytes("Black"),      // rename_all applies: the variant's own spelling is not a name
        bytes("gray"),       // rename replaces the renamed spelling
        bytes("unset"),      // the explicitly invalid zero has the empty name only
        Value::Int(4),
        Value::UInt(u64::MAX),
        Value::Int(-1),
        Value::NULL,
        Value::Double(1.0),
    ];
    for input in refused {
        assert_eq!(from_value_opt::<Colour>(input.clone()), Err(FromValueError(input)));
    }
}

#[test]
fn default_mode_converts_back_by_discriminant() {
    let cases = [(Colour::Black, -3), (Colour::Unset, 0), (Colour::LightBlue, 1), (Colour::Gray, 3)];
    for (variant, discriminant) in cases {
        assert_eq!(Value::from(variant), Value::Int(discriminant));
    }
}

#[test]
fn integer_mode_takes_numbers_only() {
    let cases = [
        (Value::Int(0), Level::Off),
        (Value::UInt(0), Level::Off),
        (Value::Int(70000), Level::Low),
        (Value::UInt(4294967296), Level::High),
    ];
    for (input, variant) in cases {
        assert_eq!(from_value_opt::<Level>(input.clone()), Ok(variant), "{input:?}");
    }
    for input in [bytes("Off"), bytes("0"), Value::Int(1), Value::NULL] {
        assert_eq!(from_value_opt::<Level>(input.clone()), Err(FromValueError(input)));
    }
    assert_eq!(Value::from(Level::High), Value::Int(4294967296));
    assert_eq!(convert_and_roll_back::<Level>(Value::UInt(70000)), Ok((Level::Low, Value::Int(70000))));
}

#[test]
fn string_mode_takes_names_only() {
    let cases = [
        (bytes("circle"), Shape::Circle),
        (bytes("square-box"), Shape::SquareBox),
        (bytes("tri"), Shape::Triangle),
    ];
    for (input, variant) in cases {
        assert_eq!(convert_and_roll_back::<Shape>(input.clone()), Ok((variant, input.clone())));
        assert_eq!(Value::from(variant), input);
    }
    for input in [bytes("triangle"), bytes("SquareBox"), Value::Int(0), Value::UInt(1)] {
        assert_eq!(from_value_opt::<Shape>(input.clone()), Err(FromValueError(input)));
    }
}
