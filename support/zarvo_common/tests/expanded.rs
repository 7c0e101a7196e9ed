//! The code that the derives emit, written out by hand token for token and
//! compiled against this runtime, with the run-time behaviour it must have.
//! Each module shows the user's item with its attributes in a comment, then
//! the generated items exactly as emitted (with `crate_name =
//! "zarvo_common"`), then the tests. Unused generated items are allowed, as
//! the compiler does not report them in real derive output.

#[rustfmt::skip]
#[allow(dead_code)]
#[path = "expanded/enums.rs"]
mod enums;
#[rustfmt::skip]
#[allow(dead_code)]
#[path = "expanded/generic_newtypes.rs"]
mod generic_newtypes;
#[rustfmt::skip]
#[allow(dead_code)]
#[path = "expanded/newtypes.rs"]
mod newtypes;
#[rustfmt::skip]
#[allow(dead_code)]
#[path = "expanded/rows.rs"]
mod rows;
