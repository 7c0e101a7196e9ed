//@ derive: FromValue
//@ manifest: newtypes_ambiguous
struct Id(u8);
