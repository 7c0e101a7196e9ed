//@ derive: FromValue
//@ manifest: enums_runtime
// `allow_sparse_enum` leaves the declaration order alone.
#[zarvo(allow_sparse_enum)]
#[repr(u8)]
enum Kept {
    C = 3,
    A = 1,
    B = 2,
}
