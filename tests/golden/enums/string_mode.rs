//@ derive: FromValue
//@ manifest: enums_runtime
#[zarvo(is_string, rename_all = "SCREAMING-KEBAB-CASE")]
enum Status {
    InStock,
    #[zarvo(rename = "gone")]
    SoldOut = 7,
    OnOrder = 1,
}
