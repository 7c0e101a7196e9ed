//@ derive: FromRow
//@ manifest: rows_itself
struct Inside {
    id: i64,
}
