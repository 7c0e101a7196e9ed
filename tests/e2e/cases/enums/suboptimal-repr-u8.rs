// Every discriminant fits a byte, and the enum takes more.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(u16)]
pub enum Small {
    A = 1,
    B = 2,
    C = 3,
}
