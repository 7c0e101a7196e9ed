//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common")]
struct Empty {}
