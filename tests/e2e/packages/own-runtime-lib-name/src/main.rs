// The binary is named after the package, `zarvo`; the library it reaches is
// `zarvo_rt`.
use zarvo_rt::{from_value, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[repr(u8)]
enum Mode {
    Read = 1,
    Write = 2,
}

fn main() {
    println!("main: {:?}", from_value::<Mode>(Value::Bytes(b"Write".to_vec())));
}
