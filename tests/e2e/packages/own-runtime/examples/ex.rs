use zarvo_async::{from_value, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Shape {
    Square = 2,
    Triangle = 1,
}

fn main() {
    assert_eq!(from_value::<Shape>(Value::UInt(1)), Ok(Shape::Triangle));
    println!("ex: {:?}", from_value::<Shape>(Value::Bytes(b"Square".to_vec())));
}
