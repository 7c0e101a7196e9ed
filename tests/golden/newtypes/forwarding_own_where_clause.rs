//@ derive: FromValue
//@ manifest: newtypes_named
// A where clause without parameters keeps the form without generics; the
// clause and `bound` are not copied.
#[zarvo(bound = "u8: Copy")]
struct Id(u8) where u8: Clone;
