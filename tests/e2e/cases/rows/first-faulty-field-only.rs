//@ compile-fail
// Only the first field with problems is reported, with all of its problems
// together; the later field's problem waits.
use zarvo_derive::FromRow;

#[derive(FromRow)]
pub struct User {
    id: i64,
    #[zarvo(json = "yes", rename)]
    #[zarvo(serialize_with = 5)]
    tags: Vec<String>,
    #[zarvo(unknown)]
    name: String,
}
