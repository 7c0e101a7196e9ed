//@ compile-fail
// Every field is read before any is checked: a later field's problem comes
// before an earlier field's conflict.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct Post {
    #[zarvo(json, deserialize_with = "tags_from_value")]
    tags: Vec<String>,
    #[zarvo(renamed = "title")]
    name: String,
}
