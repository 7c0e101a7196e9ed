//@ derive: FromValue
//@ manifest: newtypes_ambiguous
// The name given wins over a search that would find two crates.
#[zarvo(crate_name = "crate")]
struct Id(u8);
