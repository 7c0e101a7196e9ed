//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common")]
struct Order {
    /// The order's tags.
    #[zarvo(json)]
    tags: Vec<String>,
    #[zarvo(deserialize_with = "cents_from_value")]
    total: Cents,
    #[zarvo(serialize_with = conv::level_to_value)]
    level: u8,
    #[zarvo(deserialize_with = "cents_from_value", serialize_with = "cents_to_value")]
    refund: Cents,
    #[zarvo(json = false)]
    note: Option<String>,
    last: i64,
}
