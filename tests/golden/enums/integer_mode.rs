//@ derive: FromValue
//@ manifest: enums_runtime
// Number arms only, in declaration order; values past the signed range are
// still matched as signed first.
#[zarvo(is_integer)]
#[repr(u64)]
enum Level {
    Off,
    Low = 70000,
    High = 4294967296,
    Top = 18446744073709551614,
}
