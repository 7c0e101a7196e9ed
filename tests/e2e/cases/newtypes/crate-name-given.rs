//@ manifest: newtypes-two-runtimes
// A `crate_name` is used as given, without asking the manifests; a `zarvo`
// attribute on the field is never read.
#[derive(zarvo_derive::FromValue)]
#[zarvo(crate_name = "zarvo_common")]
pub struct Id(#[zarvo(no_such_key)] pub u64);

pub mod nested {
    #[derive(zarvo_derive::FromValue)]
    #[zarvo(crate_name = "zarvo_common", bound = "T: Copy")]
    pub struct Score(pub i32);
}
