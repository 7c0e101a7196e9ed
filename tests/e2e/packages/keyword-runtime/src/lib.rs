//! Derives against the runtime reached as `r#async`.

use zarvo_derive::{FromRow, FromValue};

#[derive(FromValue, Debug, PartialEq)]
#[zarvo(is_string, rename_all = "lowercase")]
#[repr(u8)]
pub enum Priority {
    Low = 1,
    High = 2,
}

#[derive(FromValue, Debug, PartialEq)]
pub struct Id(i64);

#[derive(FromValue, Debug, PartialEq)]
pub struct Label<T>(T);

#[derive(FromRow, Debug, PartialEq)]
pub struct Task {
    id: Id,
    priority: Priority,
    title: String,
}

#[cfg(test)]
mod tests {
    use super::{Id, Label, Priority, Task};
    use r#async::{from_row_opt, from_value_opt, Row, Value};

    #[test]
    fn converts() {
        assert_eq!(from_value_opt::<Priority>(Value::from("high")), Ok(Priority::High));
        assert_eq!(from_value_opt::<Id>(Value::Int(7)), Ok(Id(7)));
        assert_eq!(from_value_opt::<Label<String>>(Value::from("x")), Ok(Label("x".to_string())));
        let row = Row::from_pairs([
            ("id", Value::Int(1)),
            ("priority", Value::from("low")),
            ("title", Value::from("write")),
        ]);
        let task = from_row_opt::<Task>(row).expect("the row converts");
        assert_eq!(task, Task { id: Id(1), priority: Priority::Low, title: "write".to_string() });
    }
}
