//@ derive: FromValue
#[zarvo(crate_name = "db", bound = "")]
struct Wrapper<T>(T);
