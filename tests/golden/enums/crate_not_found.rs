//@ derive: FromValue
//@ manifest: enums_without_runtime
#[zarvo(is_integer)]
enum Lost {
    A = 1,
}
