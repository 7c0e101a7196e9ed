//@ derive: FromRow
//@ manifest: rows_named
struct Found {
    id: i64,
}
