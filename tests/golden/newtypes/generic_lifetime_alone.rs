//@ derive: FromValue
//@ manifest: newtypes_named
struct Name<'a>(&'a str);
