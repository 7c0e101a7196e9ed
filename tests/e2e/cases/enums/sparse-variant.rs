// Gaps warn in discriminant order, for the variant after each gap; the run
// goes on from the value that broke it.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(u8)]
pub enum Gaps {
    Six = 6,
    One = 1,
    Two = 2,
    Five = 5,
}
