//@ derive: FromValue
// Each declaration once, in the order written, each followed by one ",".
#[zarvo(crate_name = "db", bound = "T: Copy + 'static, U: Into<u8>,")]
struct Wrapper<T, U>((T, U));
