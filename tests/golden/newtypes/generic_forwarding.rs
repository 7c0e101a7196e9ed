//@ derive: FromValue
//@ manifest: newtypes_named
struct Meters<T>(Vec<T>);
