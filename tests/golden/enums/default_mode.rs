//@ derive: FromValue
//@ manifest: enums_runtime
// Name and number arms, sorted by discriminant; the explicitly invalid zero
// has the empty name; `rename` wins over `rename_all`.
#[zarvo(rename_all = "snake_case", allow_invalid_discriminants)]
#[repr(i8)]
pub enum Colour {
    #[zarvo(explicit_invalid)]
    Unset = 0,
    DarkRed = 2,
    LightBlue = 1,
    Black = -3,
    #[zarvo(rename = "grey")]
    Gray = 3,
}
