//@ derive: FromValue
//@ manifest: newtypes_named
// The snake case of `_1Way` is `1way`: the module gets an underscore before it.
struct _1Way(i64);
