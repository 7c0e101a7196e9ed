//@ env: TERM=xterm
//@ env-remove: NO_COLOR
// With colour on: the same blocks, with the colour changes.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(i8)]
pub enum Mixed {
    Down = -1,
    Up = 1,
}
