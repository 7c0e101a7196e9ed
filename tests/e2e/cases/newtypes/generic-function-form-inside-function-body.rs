//@ compile-fail
// The function form with parameters cannot serve a struct declared inside a
// function body: its intermediate's module reaches the field type through
// the enclosing module, which does not hold what the body declares.
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

pub fn body() {
    #[derive(FromValue)]
    #[zarvo(deserialize_with = "parse::<T>")]
    struct List<T>(Vec<T>);

    fn parse<T>(v: Value) -> Result<ListIr<T>, FromValueError> {
        Err(FromValueError(v))
    }
}
