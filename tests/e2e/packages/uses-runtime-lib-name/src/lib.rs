//! Derives against `zarvo`, reached as `zarvo_rt`.

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[zarvo(is_string)]
#[repr(u8)]
pub enum Status {
    InStock = 1,
    SoldOut = 2,
}

#[cfg(test)]
mod tests {
    use super::Status;
    use zarvo_rt::{from_value, FromValueError, Value};

    #[test]
    fn converts_through_the_library_name() {
        assert_eq!(from_value::<Status>(Value::Bytes(b"InStock".to_vec())), Ok(Status::InStock));
        assert_eq!(from_value::<Status>(Value::Int(1)), Err(FromValueError(Value::Int(1))));
    }
}
