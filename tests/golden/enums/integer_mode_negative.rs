//@ derive: FromValue
//@ manifest: enums_runtime
// A negative discriminant is matched as a signed value alone; no zero rule,
// no sorting and no warning outside the default mode.
#[zarvo(is_integer = true)]
#[repr(i32)]
enum Offset {
    Up = 70000,
    Down = -5,
    Level = 0,
}
