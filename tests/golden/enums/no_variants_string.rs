//@ derive: FromValue
//@ manifest: enums_runtime
// The conversion into a value matches on nothing.
#[zarvo(is_string)]
enum Never {}
