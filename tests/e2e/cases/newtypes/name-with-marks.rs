// A name whose letters carry marks (the virama in "स्ते") is an identifier
// to the compiler, and so to the names the derive builds from it.
use zarvo_derive::FromValue;

#[derive(FromValue)]
pub struct नमस्ते(pub u64);

#[derive(FromValue)]
#[zarvo(crate_name = "zarvo_common", bound = "Tे: Copy")]
pub struct Wrapper<Tे>(pub Tे);
