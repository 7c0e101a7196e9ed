use zarvo_async::{from_value, Level, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Mode {
    Read = 1,
    Write = 2,
}

fn main() {
    assert_eq!(from_value::<Mode>(Value::Int(2)), Ok(Mode::Write));
    println!("main: {:?} {:?}", from_value::<Mode>(Value::UInt(1)), from_value::<Level>(Value::Int(1)));
}

#[cfg(test)]
mod tests {
    #[derive(zarvo_derive::FromValue, Debug, PartialEq)]
    #[repr(u8)]
    enum Flag {
        On = 1,
    }

    #[test]
    fn binary_unit_tests_reach_the_library_by_name() {
        assert_eq!(zarvo_async::from_value::<Flag>(zarvo_async::Value::Int(1)), Ok(Flag::On));
        assert_eq!(super::Mode::Read as i64, 1);
    }
}
