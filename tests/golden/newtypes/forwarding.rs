//@ derive: FromValue
//@ manifest: newtypes_named
struct UserId(u64);
