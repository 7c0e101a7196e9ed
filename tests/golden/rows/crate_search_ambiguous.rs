//@ derive: FromRow
//@ manifest: rows_ambiguous
struct Twice {
    id: i64,
}
