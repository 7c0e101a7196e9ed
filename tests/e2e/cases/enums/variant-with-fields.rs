//@ compile-fail
// A variant with fields, refused at the whole variant.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_string)]
enum Shape {
    Point,
    #[doc = "a circle"]
    Circle { radius: u32 },
}
