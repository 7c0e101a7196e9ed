//@ derive: FromValue
//@ manifest: enums_runtime
// Both modes given the value true in one attribute: the two errors stand at
// the two values.
#[zarvo(is_integer = true, is_string = "true")]
enum Both {
    A = 1,
}
