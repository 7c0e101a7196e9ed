use zarvo_async::{from_value, FromValueError, Level, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Answer {
    No = 1,
    Yes = 2,
}

#[test]
fn integration_tests_reach_the_library_by_name() {
    assert_eq!(from_value::<Answer>(Value::Bytes(b"Yes".to_vec())), Ok(Answer::Yes));
    assert_eq!(from_value::<Answer>(Value::Int(7)), Err(FromValueError(Value::Int(7))));
    assert_eq!(from_value::<Level>(Value::UInt(2)), Ok(Level::High));
}
