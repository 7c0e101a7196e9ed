//@ derive: FromValue
#[zarvo(crate_name = "db", deserialize_with = f, serialize_with = g)]
struct r#type(i64);
