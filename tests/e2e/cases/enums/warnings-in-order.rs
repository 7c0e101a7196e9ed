// Range warnings come as each variant is reached, then the gaps in
// discriminant order, then the representation.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(i32)]
pub enum Mixed {
    Up = 1,
    Down = -1,
    Far = 70000,
}

#[derive(FromValue)]
pub enum Gapped {
    Three = 3,
    One = 1,
}
