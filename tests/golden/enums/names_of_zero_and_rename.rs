//@ derive: FromValue
//@ manifest: enums_runtime
// The explicitly invalid zero is the empty name whatever `rename` says; an
// empty `rename` is taken as it stands; `explicit_invalid` away from zero
// changes nothing.
#[repr(u8)]
enum Slot {
    #[zarvo(explicit_invalid, rename = "none")]
    Empty,
    #[zarvo(rename = "")]
    Blank,
    #[zarvo(explicit_invalid)]
    Full,
}
