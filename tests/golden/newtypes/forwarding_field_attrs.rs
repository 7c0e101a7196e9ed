//@ derive: FromValue
//@ manifest: newtypes_named
// Only the field's type is copied; its attributes, its visibility and any
// `zarvo` attribute on it are not read.
#[derive(Debug)]
pub struct XMLNode(#[zarvo(no_such_key)] #[doc = "text"] pub(crate) std::collections::BTreeMap<String, Vec<u8>>);
