//@ derive: FromValue
//@ manifest: enums_runtime
// Generated names drop the enum's raw prefix; a variant's name keeps it, and
// `rename_all` works on that text.
#[zarvo(rename_all = "UPPERCASE")]
#[repr(u8)]
enum r#type {
    r#match = 1,
    Plain = 2,
}
