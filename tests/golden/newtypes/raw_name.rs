//@ derive: FromValue
//@ manifest: newtypes_named
// A raw name gives its generated names without "r#"; the struct itself keeps it.
struct r#Match(i64);
