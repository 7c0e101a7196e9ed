//@ compile-fail
// With both conversion functions, the conflict names `deserialize_with`.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct Post {
    id: i64,
    #[zarvo(serialize_with = "tags_to_value", deserialize_with = "tags_from_value", json)]
    tags: Vec<String>,
}
