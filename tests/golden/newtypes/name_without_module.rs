//@ derive: FromValue
//@ manifest: newtypes_named
// The snake case of `_1Way` is `1_way`: no module name can be made of it.
struct _1Way(i64);
