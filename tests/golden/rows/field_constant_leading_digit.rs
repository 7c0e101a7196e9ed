//@ derive: FromRow
// Constant names that would begin with a digit get an underscore in front.
#[zarvo(crate_name = "zarvo_common")]
struct Matrix {
    _11: f64,
    _1st: i64,
}
