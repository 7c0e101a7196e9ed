//@ compile-fail
// Unrecognised keys on a field, each with the key it resembles.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct User {
    #[zarvo(rename_all = "camelCase")]
    user_id: i64,
}

#[derive(FromRow)]
pub struct Balance {
    #[zarvo(deserialize = "cents_from_value")]
    cents: i64,
}
