//@ derive: FromRow
// An empty parameter list, written "<" ">", writes neither list.
#[zarvo(crate_name = "zarvo_common")]
struct Empty<> {
    id: i64,
}
