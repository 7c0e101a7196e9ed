// Every discriminant fits 16 bits, not all fit a byte, and the enum takes
// the default width.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(allow_sparse_enum)]
pub enum Medium {
    A = 1,
    B = 300,
}
