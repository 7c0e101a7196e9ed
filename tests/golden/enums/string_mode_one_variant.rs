//@ derive: FromValue
//@ manifest: enums_runtime
#[zarvo(is_string)]
enum Only {
    One,
}
