// No `repr`: a warning first, then the crate error.
#[derive(zarvo_derive::FromValue)]
pub enum Either {
    Left = 1,
    Right = 2,
}
