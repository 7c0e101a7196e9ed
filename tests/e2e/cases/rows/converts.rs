//@ run
// A row converts into the struct: columns found by name in any order, a
// column that no field takes left alone, and every kind of field.
use zarvo_common::prelude::FromRow;
use zarvo_common::{FromValueError, Row, Value};
use zarvo_derive::FromRow;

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

// The way back of a field with `deserialize_with` alone.
impl From<Cents> for Value {
    fn from(x: Cents) -> Value {
        cents_to_value(x)
    }
}

mod conv {
    use zarvo_common::{ParseIr, Value};

    pub fn level_to_value(ir: ParseIr<u8>) -> Value {
        ir.rollback()
    }
}

#[derive(Debug, PartialEq, FromRow)]
#[zarvo(rename_all = "camelCase", table_name = "accounts")]
pub struct Account {
    id: u64,
    user_name: String,
    #[zarvo(rename = "e-mail")]
    email: Option<String>,
    #[zarvo(json)]
    tags: Vec<String>,
    #[zarvo(deserialize_with = "cents_from_value", serialize_with = "cents_to_value")]
    balance: Cents,
    #[zarvo(serialize_with = conv::level_to_value)]
    level: u8,
    #[zarvo(json = false, deserialize_with = "cents_from_value")]
    refund: Cents,
    r#type: String,
}

/// A parameter that needs its bound to be well formed: `bound` gives it to
/// both implementations.
#[derive(Debug, PartialEq, FromRow)]
#[zarvo(bound = "T: zarvo_common::prelude::FromValue")]
pub struct Tagged<T, const N: usize = 3>
where
    T: zarvo_common::prelude::FromValue,
{
    id: i64,
    value: T,
}

#[derive(Debug, PartialEq, FromRow)]
pub struct Nothing {}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

fn main() {
    let row = Row::from_pairs([
        ("type", bytes("admin")),
        ("refund", Value::Int(0)),
        ("id", Value::UInt(7)),
        ("note", bytes("not a field")),
        ("userName", bytes("kit")),
        ("e-mail", Value::NULL),
        ("tags", bytes(r#"["a", "b"]"#)),
        ("balance", Value::Int(1250)),
        ("level", bytes("3")),
    ]);
    let account = Account::from_row_opt(row).unwrap();
    assert_eq!(
        account,
        Account {
            id: 7,
            user_name: "kit".to_string(),
            email: None,
            tags: vec!["a".to_string(), "b".to_string()],
            balance: Cents(1250),
            level: 3,
            refund: Cents(0),
            r#type: "admin".to_string(),
        }
    );
    println!("{account:?}");

    let constants = [
        Account::TABLE_NAME,
        Account::ID_FIELD,
        Account::USER_NAME_FIELD,
        Account::EMAIL_FIELD,
        Account::TAGS_FIELD,
        Account::BALANCE_FIELD,
        Account::LEVEL_FIELD,
        Account::REFUND_FIELD,
        Account::TYPE_FIELD,
    ];
    println!("{constants:?}");

    let tagged = Tagged::<String>::from_row_opt(Row::from_pairs([("value", bytes("x")), ("id", Value::Int(1))]));
    println!("{tagged:?} {:?}", [Tagged::<u8, 0>::ID_FIELD, Tagged::<u8>::VALUE_FIELD]);

    println!("{:?}", Nothing::from_row_opt(Row::from_pairs([("id", Value::Int(1))])));
}
