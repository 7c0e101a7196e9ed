//! The runtime's own behaviour, which the generated code builds on.

use zarvo_common::json::{self, Json};
use zarvo_common::prelude::FromValue;
use zarvo_common::{from_value_opt, Deserialized, FromValueError, Row, Value};

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

/// Converts, then checks that the intermediate rolls back to the value taken.
fn convert<T: FromValue>(v: Value) -> Result<T, FromValueError>
where
    T::Intermediate: Into<Value>,
{
    let ir = T::get_intermediate(v.clone())?;
    assert_eq!(Into::<Value>::into(ir), v, "rollback");
    T::from_value_opt(v)
}

#[test]
fn integers_take_numbers_in_range_and_decimal_text() {
    let cases: [(Value, Option<i8>, Option<u16>); 8] = [
        (Value::Int(-128), Some(-128), None),
        (Value::Int(-129), None, None),
        (Value::UInt(127), Some(127), Some(127)),
        (Value::UInt(65536), None, None),
        (bytes("-5"), Some(-5), None),
        (bytes("65535"), None, Some(65535)),
        (bytes("1.0"), None, None),
        (Value::Double(1.0), None, None),
    ];
    for (input, as_i8, as_u16) in cases {
        assert_eq!(convert::<i8>(input.clone()).ok(), as_i8, "{input:?} as i8");
        assert_eq!(
            convert::<u16>(input.clone()).ok(),
            as_u16,
            "{input:?} as u16"
        );
    }
    assert_eq!(convert::<u64>(Value::UInt(u64::MAX)), Ok(u64::MAX));
    assert_eq!(
        convert::<i64>(Value::UInt(u64::MAX)),
        Err(FromValueError(Value::UInt(u64::MAX)))
    );
    assert_eq!(
        convert::<usize>(Value::Int(-1)),
        Err(FromValueError(Value::Int(-1)))
    );
}

#[test]
fn other_plain_types() {
    assert_eq!(convert::<bool>(Value::Int(1)), Ok(true));
    assert_eq!(convert::<bool>(bytes("0")), Ok(false));
    assert!(convert::<bool>(Value::Int(2)).is_err());
    assert_eq!(convert::<f64>(Value::Double(0.5)), Ok(0.5));
    assert_eq!(convert::<f64>(bytes("2.5e3")), Ok(2500.0));
    assert_eq!(convert::<f32>(Value::Double(0.5)), Ok(0.5));
    assert!(
        convert::<f32>(Value::Double(0.1)).is_err(),
        "not exactly a float"
    );
    assert!(convert::<f64>(Value::Int(1)).is_err());
    assert_eq!(convert::<String>(bytes("héllo")), Ok("héllo".to_string()));
    assert!(convert::<String>(Value::Bytes(vec![0xff])).is_err());
    assert_eq!(convert::<Vec<u8>>(Value::Bytes(vec![0xff])), Ok(vec![0xff]));
    assert!(convert::<Vec<u8>>(Value::Int(1)).is_err());
    assert_eq!(convert::<Value>(Value::NULL), Ok(Value::NULL));
}

#[test]
fn option_is_null_or_the_inner_type() {
    assert_eq!(convert::<Option<i32>>(Value::NULL), Ok(None));
    assert_eq!(convert::<Option<i32>>(Value::Int(3)), Ok(Some(3)));
    assert_eq!(
        convert::<Option<i32>>(bytes("x")),
        Err(FromValueError(bytes("x")))
    );
    assert_eq!(convert::<Option<Option<i32>>>(Value::NULL), Ok(None));
}

#[test]
fn deserialized_reads_json_text() {
    let cases: [(Value, Option<Vec<Option<i64>>>); 6] = [
        (bytes("[1, null, -3]"), Some(vec![Some(1), None, Some(-3)])),
        (bytes(" [ ] "), Some(vec![])),
        (bytes("[1, 2"), None),
        (bytes("[1, 2] x"), None),
        (bytes("[\"1\"]"), None),
        (Value::Int(1), None),
    ];
    for (input, expected) in cases {
        let ir = <Deserialized<Vec<Option<i64>>>>::get_intermediate(input.clone());
        match expected {
            Some(expected) => {
                let ir = ir.unwrap();
                assert_eq!(ir.clone().rollback(), input);
                assert_eq!(ir.commit().0, expected);
            }
            None => assert_eq!(ir.err(), Some(FromValueError(input))),
        }
    }
}

#[test]
fn json_reader() {
    let document = json::parse(
        r#"{"a": [true, false, null], "b": "x\"\u00e9\ud83d\ude00\n", "c": -1.5e2, "d": 0}"#,
    );
    let expected = Json::Object(vec![
        (
            "a".into(),
            Json::Array(vec![Json::Bool(true), Json::Bool(false), Json::Null]),
        ),
        ("b".into(), Json::String("x\"é😀\n".into())),
        ("c".into(), Json::Float(-150.0)),
        ("d".into(), Json::Int(0)),
    ]);
    assert_eq!(document, Some(expected));
    for refused in [
        "",
        "01",
        "-",
        "[1,]",
        "{\"a\" 1}",
        "\"\\x\"",
        "\"\\ud83d\"",
        "tru",
        "\"a\nb\"",
    ] {
        assert_eq!(json::parse(refused), None, "{refused}");
    }
}

fn sample_row() -> Row {
    Row::from_pairs([
        ("id", Value::Int(1)),
        ("name", bytes("a")),
        ("id", Value::Int(2)),
    ])
}

#[test]
fn take_opt_takes_a_value_once() {
    let mut row = sample_row();
    assert_eq!(row.take_opt::<Value, &str>("name"), Some(Ok(bytes("a"))));
    assert_eq!(row.take_opt::<Value, &str>("name"), None, "already taken");
    assert_eq!(row.take_opt::<Value, &str>("missing"), None);
    assert_eq!(row.take_opt::<Value, usize>(3), None, "no such position");
    assert_eq!(row.get(1), None);
    row.place(1, bytes("b"));
    assert_eq!(row.take_opt::<String, usize>(1), Some(Ok("b".to_string())));
}

#[test]
fn a_name_picks_its_last_column() {
    let mut row = sample_row();
    assert_eq!(row.take_opt::<i64, &str>("id"), Some(Ok(2)));
    assert_eq!(
        row.take_opt::<i64, &str>("id"),
        None,
        "the first column of the name is not reached"
    );
    assert_eq!(row.take_opt::<i64, usize>(0), Some(Ok(1)));
}

#[test]
fn a_refused_value_stays_in_the_row() {
    let mut row = sample_row();
    assert_eq!(
        row.take_opt::<i64, &str>("name"),
        Some(Err(FromValueError(bytes("a"))))
    );
    assert_eq!(row, sample_row());
    let columns = row.columns();
    let _ = row.take_opt::<Value, usize>(0);
    let names: Vec<&str> = columns.iter().map(|c| c.name_str()).collect();
    assert_eq!(names, ["id", "name", "id"]);
    assert_eq!(row.unwrap(), [None, Some(bytes("a")), Some(Value::Int(2))]);
}

#[test]
fn values_from_rust_types() {
    let cases = [
        (Value::from(-1i8), Value::Int(-1)),
        (Value::from(7u32), Value::UInt(7)),
        (Value::from(true), Value::Int(1)),
        (Value::from(0.5f32), Value::Double(0.5)),
        (Value::from("x"), bytes("x")),
        (Value::from(None::<i64>), Value::NULL),
        (Value::from(Some(3i64)), Value::Int(3)),
    ];
    for (converted, expected) in cases {
        assert_eq!(converted, expected);
    }
    assert_eq!(from_value_opt::<Value>(Value::UInt(1)), Ok(Value::UInt(1)));
}
