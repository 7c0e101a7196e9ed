//! Reaches the runtime as `db`, the name its manifest gives it.

pub fn take_id(row: &mut db::Row) -> Option<i64> {
    row.take::<i64, &str>("id")
}

#[cfg(test)]
mod tests {
    use db::{Row, Value};

    #[test]
    fn takes_the_id_once() {
        let mut row = Row::from_pairs([("id", Value::UInt(3))]);
        assert_eq!(super::take_id(&mut row), Some(3));
        assert_eq!(super::take_id(&mut row), None);
    }
}
