//! A struct with named fields built from a row.

use zarvo_common::{from_row_opt, FromRowError, FromValueError, ParseIr, Row, Value};

#[derive(Debug, Clone, Copy, PartialEq)]
pub struct Cents(u64);

fn cents_from_value(v: Value) -> Result<Cents, FromValueError> {
    match v {
        Value::Int(x) if x >= 0 => Ok(Cents(x as u64)),
        v => Err(FromValueError(v)),
    }
}

fn cents_to_value(x: Cents) -> Value {
    Value::Int(x.0 as i64)
}

/// Seconds sent as a number, or as text ending in "s".
fn seconds_from_value(v: Value) -> Result<i64, FromValueError> {
    match v {
        Value::Int(x) => Ok(x),
        Value::Bytes(ref text) if text.ends_with(b"s") => {
            match std::str::from_utf8(&text[..text.len() - 1]).ok().and_then(|t| t.parse().ok()) {
                Some(x) => Ok(x),
                None => Err(FromValueError(v)),
            }
        }
        v => Err(FromValueError(v)),
    }
}

fn level_to_value(ir: ParseIr<u8>) -> Value {
    ir.rollback()
}

// #[derive(FromRow)]
// #[zarvo(crate_name = "zarvo_common", rename_all = "camelCase", table_name = "accounts")]
#[derive(Debug, PartialEq)]
pub struct Account {
    id: u64,
    user_name: String,
    // #[zarvo(rename = "e-mail")]
    email: Option<String>,
    // #[zarvo(json)]
    tags: Vec<String>,
    // #[zarvo(deserialize_with = "cents_from_value", serialize_with = "cents_to_value")]
    balance: Cents,
    // #[zarvo(deserialize_with = "seconds_from_value")]
    created_at: i64,
    // #[zarvo(serialize_with = "level_to_value")]
    level: u8,
    r#type: String,
}

impl Account {
    const TABLE_NAME: &'static str = "accounts";
    const ID_FIELD: &'static str = "id";
    const USER_NAME_FIELD: &'static str = "userName";
    const EMAIL_FIELD: &'static str = "e-mail";
    const TAGS_FIELD: &'static str = "tags";
    const BALANCE_FIELD: &'static str = "balance";
    const CREATED_AT_FIELD: &'static str = "createdAt";
    const LEVEL_FIELD: &'static str = "level";
    const TYPE_FIELD: &'static str = "type";
}
impl zarvo_common::prelude::FromRow for Account {
    fn from_row_opt(mut row: zarvo_common::Row,) -> std::result::Result<Self, zarvo_common::FromRowError>
    where
        Self: Sized,
    {
        use zarvo_common::prelude::*;
        use zarvo_common::Value;
        use zarvo_common::FromRowError;
        let columns = row.columns();
        let indexes = columns.iter().enumerate().fold(std::collections::HashMap::new(), |mut acc, (i, col)| {
            acc.insert(col.name_str(), i);
            acc
        },);
        let id = {
            let val = match row.take_opt::<Value, &str>("id") {
                Some(Ok(x)) => match <<u64 as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("id").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                return Err(FromRowError(row));
            }
        };
        let user_name = {
            let val = match row.take_opt::<Value, &str>("userName") {
                Some(Ok(x)) => match <<String as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("userName").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                return Err(FromRowError(row));
            }
        };
        let email = {
            let val = match row.take_opt::<Value, &str>("e-mail") {
                Some(Ok(x)) => match <<Option<String> as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("e-mail").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                row.place(*indexes.get("userName").unwrap(), user_name.into());
                return Err(FromRowError(row));
            }
        };
        let tags = {
            let val = match row.take_opt::<Value, &str>("tags") {
                Some(Ok(x)) => match <<zarvo_common::Deserialized<Vec<String>> as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("tags").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                row.place(*indexes.get("userName").unwrap(), user_name.into());
                row.place(*indexes.get("e-mail").unwrap(), email.into());
                return Err(FromRowError(row));
            }
        };
        let balance = {
            let val = match row.take_opt::<Value, &str>("balance") {
                Some(Ok(x)) => match cents_from_value(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("balance").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                row.place(*indexes.get("userName").unwrap(), user_name.into());
                row.place(*indexes.get("e-mail").unwrap(), email.into());
                row.place(*indexes.get("tags").unwrap(), tags.rollback());
                return Err(FromRowError(row));
            }
        };
        let created_at = {
            let val = match row.take_opt::<Value, &str>("createdAt") {
                Some(Ok(x)) => match seconds_from_value(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("createdAt").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                row.place(*indexes.get("userName").unwrap(), user_name.into());
                row.place(*indexes.get("e-mail").unwrap(), email.into());
                row.place(*indexes.get("tags").unwrap(), tags.rollback());
                row.place(*indexes.get("balance").unwrap(), cents_to_value(balance));
                return Err(FromRowError(row));
            }
        };
        let level = {
            let val = match row.take_opt::<Value, &str>("level") {
                Some(Ok(x)) => match <<u8 as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("level").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                row.place(*indexes.get("userName").unwrap(), user_name.into());
                row.place(*indexes.get("e-mail").unwrap(), email.into());
                row.place(*indexes.get("tags").unwrap(), tags.rollback());
                row.place(*indexes.get("balance").unwrap(), cents_to_value(balance));
                row.place(*indexes.get("createdAt").unwrap(), created_at.into());
                return Err(FromRowError(row));
            }
        };
        let r#type = {
            let val = match row.take_opt::<Value, &str>("type") {
                Some(Ok(x)) => match <<String as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("type").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("id").unwrap(), id.into());
                row.place(*indexes.get("userName").unwrap(), user_name.into());
                row.place(*indexes.get("e-mail").unwrap(), email.into());
                row.place(*indexes.get("tags").unwrap(), tags.rollback());
                row.place(*indexes.get("balance").unwrap(), cents_to_value(balance));
                row.place(*indexes.get("createdAt").unwrap(), created_at.into());
                row.place(*indexes.get("level").unwrap(), level_to_value(level));
                return Err(FromRowError(row));
            }
        };
        Ok(Self {
            id: <<u64 as FromValue>::Intermediate as std::convert::Into<u64>>::into(id),
            user_name: <<String as FromValue>::Intermediate as std::convert::Into<String>>::into(user_name),
            email: <<Option<String> as FromValue>::Intermediate as std::convert::Into<Option<String>>>::into(email),
            tags: tags.commit().0,
            balance,
            created_at,
            level: <<u8 as FromValue>::Intermediate as std::convert::Into<u8>>::into(level),
            r#type: <<String as FromValue>::Intermediate as std::convert::Into<String>>::into(r#type),
        })
    }
}

// #[derive(FromRow)]
// #[zarvo(crate_name = "zarvo_common")]
#[derive(Debug, PartialEq)]
pub struct Twice {
    a: i64,
    // #[zarvo(rename = "a")]
    b: i64,
}

impl Twice {
    const A_FIELD: &'static str = "a";
    const B_FIELD: &'static str = "a";
}
impl zarvo_common::prelude::FromRow for Twice {
    fn from_row_opt(mut row: zarvo_common::Row,) -> std::result::Result<Self, zarvo_common::FromRowError>
    where
        Self: Sized,
    {
        use zarvo_common::prelude::*;
        use zarvo_common::Value;
        use zarvo_common::FromRowError;
        let columns = row.columns();
        let indexes = columns.iter().enumerate().fold(std::collections::HashMap::new(), |mut acc, (i, col)| {
            acc.insert(col.name_str(), i);
            acc
        },);
        let a = {
            let val = match row.take_opt::<Value, &str>("a") {
                Some(Ok(x)) => match <<i64 as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("a").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                return Err(FromRowError(row));
            }
        };
        let b = {
            let val = match row.take_opt::<Value, &str>("a") {
                Some(Ok(x)) => match <<i64 as FromValue>::Intermediate as std::convert::TryFrom<Value>>::try_from(x) {
                    Ok(x) => Some(x),
                    Err(e) => {
                        row.place(*indexes.get("a").unwrap(), e.0);
                        None
                    }
                },
                Some(_) => unreachable!("unable to convert Value to Value"),
                None => None,
            };
            if let Some(val) = val {
                val
            } else {
                row.place(*indexes.get("a").unwrap(), a.into());
                return Err(FromRowError(row));
            }
        };
        Ok(Self {
            a: <<i64 as FromValue>::Intermediate as std::convert::Into<i64>>::into(a),
            b: <<i64 as FromValue>::Intermediate as std::convert::Into<i64>>::into(b),
        })
    }
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

/// The columns of a row that builds an `Account`, out of field order and
/// with a column that no field takes.
fn account_columns() -> Vec<(&'static str, Value)> {
    vec![
        ("type", bytes("admin")),
        ("id", Value::UInt(7)),
        ("note", bytes("not a field")),
        ("userName", bytes("kit")),
        ("e-mail", Value::NULL),
        ("tags", bytes(r#"["a", "b\u00e9"]"#)),
        ("balance", Value::Int(1250)),
        ("createdAt", Value::Int(1700000000)),
        ("level", bytes("3")),
    ]
}

fn account() -> Account {
    Account {
        id: 7,
        user_name: "kit".to_string(),
        email: None,
        tags: vec!["a".to_string(), "bé".to_string()],
        balance: Cents(1250),
        created_at: 1700000000,
        level: 3,
        r#type: "admin".to_string(),
    }
}

#[test]
fn constants_name_the_columns() {
    let constants = [
        Account::TABLE_NAME,
        Account::ID_FIELD,
        Account::USER_NAME_FIELD,
        Account::EMAIL_FIELD,
        Account::TAGS_FIELD,
        Account::BALANCE_FIELD,
        Account::CREATED_AT_FIELD,
        Account::LEVEL_FIELD,
        Account::TYPE_FIELD,
    ];
    let names = ["accounts", "id", "userName", "e-mail", "tags", "balance", "createdAt", "level", "type"];
    assert_eq!(constants, names);
    assert_eq!([Twice::A_FIELD, Twice::B_FIELD], ["a", "a"]);
}

#[test]
fn a_complete_row_builds_the_struct() {
    assert_eq!(from_row_opt::<Account>(Row::from_pairs(account_columns())), Ok(account()));
}

/// Every failing row must come back exactly as it went in: the values taken
/// before the failure put back where they came from, the refused value put
/// back, and the later columns never touched. (It holds because each
/// field's way back gives the value it was given; see the next test.)
#[test]
fn a_failing_row_comes_back_whole() {
    let cases: [(&str, Option<Value>); 10] = [
        // first field
        ("id", None),
        ("id", Some(Value::Int(-1))),
        // fields in the middle, each kind of conversion
        ("e-mail", Some(Value::Double(1.0))),
        ("tags", Some(bytes("[1, 2]"))),
        ("balance", Some(Value::Int(-5))),
        ("balance", None),
        ("createdAt", Some(bytes("soon"))),
        ("level", Some(Value::Int(256))),
        // last field
        ("type", None),
        ("type", Some(Value::Int(1))),
    ];
    for (column, replacement) in cases {
        let mut pairs = account_columns();
        let position = pairs.iter().position(|(name, _)| *name == column).unwrap();
        match replacement {
            Some(value) => pairs[position].1 = value,
            None => drop(pairs.remove(position)),
        }
        let input = Row::from_pairs(pairs);
        assert_eq!(from_row_opt::<Account>(input.clone()), Err(FromRowError(input)), "{column}");
    }
}

#[test]
fn a_value_put_back_is_the_one_its_way_back_gives() {
    let with_text_seconds = |level: Value| {
        let mut pairs = account_columns();
        pairs[7].1 = bytes("1700000000s");
        pairs[8].1 = level;
        Row::from_pairs(pairs)
    };
    assert_eq!(from_row_opt::<Account>(with_text_seconds(bytes("3"))), Ok(account()));
    // `deserialize_with` alone goes back through `into` of what it gave
    let FromRowError(row) = from_row_opt::<Account>(with_text_seconds(bytes("x"))).unwrap_err();
    assert_eq!(row.get(7), Some(&Value::Int(1700000000)));
    assert_eq!(row.get(8), Some(&bytes("x")));
}

#[test]
fn a_repeated_column_name_means_its_last_column() {
    let mut pairs = account_columns();
    pairs.insert(0, ("id", Value::Int(1)));
    assert_eq!(from_row_opt::<Account>(Row::from_pairs(pairs.clone())), Ok(account()));

    // the value taken from the last "id" goes back there, and the first stays
    pairs.retain(|(name, _)| *name != "type");
    let input = Row::from_pairs(pairs);
    assert_eq!(from_row_opt::<Account>(input.clone()), Err(FromRowError(input)));
}

#[test]
fn two_fields_of_one_column_cannot_both_take_it() {
    let input = Row::from_pairs([("a", Value::Int(1))]);
    assert_eq!(from_row_opt::<Twice>(input.clone()), Err(FromRowError(input)));
    let input = Row::from_pairs([("a", Value::Int(1)), ("a", Value::Int(2))]);
    assert_eq!(from_row_opt::<Twice>(input.clone()), Err(FromRowError(input)));
}
