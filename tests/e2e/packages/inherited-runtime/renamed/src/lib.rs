//! Reaches the inherited runtime as `db`, the name the root gives it.

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
#[zarvo(is_string, rename_all = "lowercase")]
#[repr(u8)]
pub enum Priority {
    Low = 1,
    High = 2,
}

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
pub struct Id(i64);

#[cfg(test)]
mod tests {
    use super::{Id, Priority};
    use db::{from_value_opt, Value};

    #[test]
    fn converts() {
        assert_eq!(from_value_opt::<Priority>(Value::from("low")), Ok(Priority::Low));
        assert_eq!(from_value_opt::<Id>(Value::Int(7)), Ok(Id(7)));
    }
}
