//@ compile-fail
// `json` conflicts with `serialize_with`.
use zarvo_common::Value;
use zarvo_derive::FromRow;

fn tags_to_value(_: Vec<String>) -> Value {
    Value::NULL
}

#[derive(FromRow)]
pub struct Post {
    #[zarvo(json = true, serialize_with = "tags_to_value")]
    tags: Vec<String>,
}
