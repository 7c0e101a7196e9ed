use zarvo_rt::{from_value, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Shape {
    Triangle = 1,
    Square = 2,
}

fn main() {
    println!("ex: {:?}", from_value::<Shape>(Value::UInt(2)));
}
