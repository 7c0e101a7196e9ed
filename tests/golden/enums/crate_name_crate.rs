//@ derive: FromValue
// `crate_name = "crate"` gives the keyword; the search never runs.
#[zarvo(crate_name = "crate", is_integer)]
enum Inside {
    A = 1,
}
