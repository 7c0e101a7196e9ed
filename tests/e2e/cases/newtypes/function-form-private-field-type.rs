// The function form over field types private to the struct's module, in a
// module the crate exports: the intermediate's field carries the private type
// over, and the helpers that carry it stay out of sight, without a warning.
pub mod ids {
    use zarvo_common::{FromValueError, Value};
    use zarvo_derive::FromValue;

    struct Secret(i64);

    #[derive(FromValue)]
    #[zarvo(deserialize_with = parse, serialize_with = emit)]
    pub struct Hidden(Secret);

    pub struct Open(pub i64);

    #[derive(FromValue)]
    #[zarvo(deserialize_with = parse_open)]
    pub struct Shown(pub Open);

    fn parse(v: Value) -> Result<Secret, FromValueError> {
        match v {
            Value::Int(n) => Ok(Secret(n)),
            v => Err(FromValueError(v)),
        }
    }

    fn emit(x: Secret) -> Value {
        Value::Int(x.0)
    }

    fn parse_open(v: Value) -> Result<Open, FromValueError> {
        parse(v).map(|s| Open(s.0))
    }

    pub fn read(ir: HiddenIr) -> i64 {
        ir.0 .0
    }
}
