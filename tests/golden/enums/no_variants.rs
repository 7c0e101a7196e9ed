//@ derive: FromValue
//@ manifest: enums_runtime
// Only the fallback arm.
#[zarvo(allow_suboptimal_repr)]
enum Never {}
