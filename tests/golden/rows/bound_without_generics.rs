//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", bound = "String: FromValue")]
struct Plain {
    name: String,
}
