//@ derive: FromRow
pub union U {
    a: u32,
}
