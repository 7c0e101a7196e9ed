use zarvo_rt::{from_value, Level, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Answer {
    No = 1,
    Yes = 2,
}

#[test]
fn integration_tests_reach_the_library_by_its_name() {
    assert_eq!(from_value::<Answer>(Value::Int(1)), Ok(Answer::No));
    assert_eq!(from_value::<Level>(Value::Int(1)), Ok(Level::Low));
}
