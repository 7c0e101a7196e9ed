//@ derive: FromRow
struct Lost {
    id: i64,
}
