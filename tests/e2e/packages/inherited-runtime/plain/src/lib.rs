//! Reaches the inherited runtime as `zarvo_common`.

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[zarvo(is_integer)]
#[repr(u8)]
pub enum Priority {
    Low = 1,
    High = 2,
}

#[cfg(test)]
mod tests {
    use super::Priority;
    use zarvo_common::{from_value_opt, Value};

    #[test]
    fn converts() {
        assert_eq!(from_value_opt::<Priority>(Value::Int(2)), Ok(Priority::High));
        assert!(from_value_opt::<Priority>(Value::from("Low")).is_err());
    }
}
