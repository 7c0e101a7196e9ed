//@ derive: FromValue
//@ manifest: enums_runtime
// `is_integer = false` beside `is_string` is no conflict: the string mode,
// with no zero rule and no warning.
#[zarvo(is_integer = false, is_string)]
enum Answer {
    No,
    Yes = 70000,
}
