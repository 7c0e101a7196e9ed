//! Derives against `zarvo_async`, found among the dependencies under its
//! own name.

#[derive(zarvo_derive::FromValue, Debug, Clone, Copy, PartialEq)]
#[zarvo(rename_all = "kebab-case")]
#[repr(u8)]
pub enum Status {
    InStock = 1,
    SoldOut = 2,
}

#[cfg(test)]
mod tests {
    use super::Status;
    use zarvo_async::{from_value, FromValueError, Level, Value};

    #[test]
    fn the_dependency_and_its_own_derive_both_resolve() {
        assert_eq!(from_value::<Status>(Value::Bytes(b"sold-out".to_vec())), Ok(Status::SoldOut));
        assert_eq!(from_value::<Status>(Value::UInt(1)), Ok(Status::InStock));
        assert_eq!(from_value::<Status>(Value::Int(3)), Err(FromValueError(Value::Int(3))));
        assert_eq!(from_value::<Level>(Value::Bytes(b"low".to_vec())), Ok(Level::Low));
    }
}
