//@ derive: FromValue
//@ manifest: enums_ambiguous
// A given name wins even where the search would find two crates.
#[zarvo(crate_name = "db", is_string)]
enum Given {
    A,
}
