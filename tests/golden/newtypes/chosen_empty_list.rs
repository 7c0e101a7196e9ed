//@ derive: FromValue
//@ manifest: newtypes_named
// A bare `zarvo` and one with "=" are passed over; the empty list after them
// is the chosen attribute, so the search runs, and the list after it, with
// its unknown key, is never read.
#[zarvo]
#[zarvo = "skipped"]
#[zarvo()]
#[zarvo(no_such_key)]
struct Id(u8);
