//@ compile-fail
// Items whose names the compiler refuses as raw identifiers. It reports them
// itself; the derives hand back what they make of them without the compiler
// call that makes an identifier panicking, so no "proc-macro derive
// panicked" error joins the compiler's own.
use zarvo_derive::{FromRow, FromValue};

#[derive(FromValue)]
struct r#Self(i64);

#[derive(FromRow)]
struct r#crate {
    id: i64,
}

#[derive(FromValue)]
#[repr(u8)]
enum r#super {
    A = 1,
}
