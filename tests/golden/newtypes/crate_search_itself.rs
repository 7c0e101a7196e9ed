//@ derive: FromValue
//@ manifest: newtypes_itself
#[zarvo(deserialize_with = f)]
struct Id(u8);
