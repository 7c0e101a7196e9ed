use zarvo_async::{from_value, Value};

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[zarvo(rename_all = "UPPERCASE")]
#[repr(u8)]
enum Tone {
    Dark = 1,
    Light = 2,
}

fn main() {
    assert_eq!(from_value::<Tone>(Value::Bytes(b"LIGHT".to_vec())), Ok(Tone::Light));
    println!("extra: {:?}", from_value::<Tone>(Value::Int(1)));
}
