// A discriminant below zero warns for its variant.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(allow_sparse_enum)]
#[repr(i8)]
pub enum Temperature {
    Freezing = -1,
    #[zarvo(explicit_invalid)]
    Zero = 0,
    Warm = 1,
}
