//! Derives against `zarvo_common`, the runtime it can name.

#[derive(zarvo_derive::FromValue, Debug, PartialEq)]
pub struct Id(i64);

#[cfg(test)]
mod tests {
    use super::Id;
    use zarvo_common::{from_value_opt, Value};

    #[test]
    fn converts() {
        assert_eq!(from_value_opt::<Id>(Value::Int(7)), Ok(Id(7)));
    }
}
