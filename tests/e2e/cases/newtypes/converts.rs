//@ run
// A newtype converts a value through its field type's conversion, and its
// intermediate converts back wherever the field type's does.
use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

#[derive(Debug, PartialEq, FromValue)]
pub struct UserId(u64);

// The field's attributes and visibility are not copied, and a `zarvo`
// attribute on the field is not read.
#[derive(Debug, PartialEq, FromValue)]
pub struct Nickname(#[zarvo(no_such_key)] pub(crate) Option<String>);

// Field types declared beside the struct: an alias, and another newtype.
type Count = u32;

#[derive(Debug, PartialEq, FromValue)]
struct Visits(Count);

#[derive(Debug, PartialEq, FromValue)]
struct Owner(UserId);

#[derive(Debug, PartialEq, FromValue)]
struct r#Match(i8);

// An empty list is read: the crate search runs as without it.
#[derive(Debug, PartialEq, FromValue)]
#[zarvo()]
struct Flag(bool);

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn main() {
    assert_eq!(UserId::from_value_opt(Value::UInt(7)), Ok(UserId(7)));
    assert_eq!(UserId::from_value_opt(bytes("42")), Ok(UserId(42)));
    assert_eq!(UserId::from_value_opt(Value::Int(-1)), Err(FromValueError(Value::Int(-1))));

    // The way back gives the value that came in, as the field type's does.
    let ir = UserIdIr::try_from(bytes("42")).unwrap();
    assert_eq!(Value::from(ir), bytes("42"));

    assert_eq!(Nickname::from_value_opt(Value::NULL), Ok(Nickname(None)));
    assert_eq!(Nickname::from_value_opt(bytes("kit")), Ok(Nickname(Some("kit".to_string()))));
    assert_eq!(Value::from(NicknameIr::try_from(Value::NULL).unwrap()), Value::NULL);

    assert_eq!(Visits::from_value_opt(Value::Int(3)), Ok(Visits(3)));
    assert_eq!(Owner::from_value_opt(Value::UInt(9)), Ok(Owner(UserId(9))));
    let owner_ir = OwnerIr::try_from(Value::UInt(9)).unwrap();
    assert_eq!(Value::from(owner_ir), Value::UInt(9));

    assert_eq!(r#Match::from_value_opt(Value::Int(-3)), Ok(r#Match(-3)));
    assert_eq!(Value::from(MatchIr::try_from(Value::Int(300)).err().unwrap().0), Value::Int(300));

    assert_eq!(Flag::from_value_opt(Value::Int(1)), Ok(Flag(true)));

    println!("{:?}", UserId::from_value(Value::UInt(7)));
    println!("{:?}", Owner::from_value(bytes("12")));
}
