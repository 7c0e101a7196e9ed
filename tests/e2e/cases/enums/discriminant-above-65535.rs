// A discriminant above 65535 warns for its variant, then breaks the run.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[repr(u32)]
pub enum Huge {
    Far = 70000,
}
