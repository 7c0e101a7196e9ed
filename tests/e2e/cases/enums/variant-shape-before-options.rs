//@ compile-fail
// The variant's shape is tested before its options are read.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_string)]
enum Shape {
    #[zarvo(renam = "dot")]
    Point(u8),
}
