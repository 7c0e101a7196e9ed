//@ compile-fail
// `json` conflicts with `deserialize_with`.
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromRow;

fn tags_from_value(v: Value) -> Result<Vec<String>, FromValueError> {
    Err(FromValueError(v))
}

#[derive(FromRow)]
pub struct Post {
    #[zarvo(json, deserialize_with = "tags_from_value")]
    tags: Vec<String>,
}
