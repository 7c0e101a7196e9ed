use zarvo_async::{from_value, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Speed {
    Slow = 1,
    Fast = 2,
}

fn main() {
    assert_eq!(from_value::<Speed>(Value::Int(2)), Ok(Speed::Fast));
    println!("bench: {:?}", from_value::<Speed>(Value::UInt(1)));
}
