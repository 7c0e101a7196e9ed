//@ derive: FromValue
//@ manifest: newtypes_named
// The forwarding form with parameters needs no module, so the name is fine.
struct __2D<T>(T);
