//@ derive: FromValue
#[zarvo(bound = "T: Copy", deserialize_with = f)]
struct Id<T>(T);
