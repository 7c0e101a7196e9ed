//@ derive: FromValue
//@ manifest: enums_renamed
#[zarvo(is_integer)]
enum Renamed {
    A = 1,
}
