//@ compile-fail
// The keys of a field's attributes form one record: a key given in two of
// them is repeated.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct User {
    #[zarvo(rename = "user_id")]
    #[zarvo(json, rename = "uid")]
    id: i64,
}
