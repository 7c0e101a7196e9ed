//@ run
//@ edition: 2015
// In edition 2015 a module that glob-imports its parent sees the root's
// `extern crate` only through that import, and the compiler refuses a name
// in a derive's own module that it finds only there. Each newtype form stands
// in such a module, its field type and functions named beside it, and
// converts both ways.
extern crate zarvo_common;
extern crate zarvo_derive;

use std::fmt::Debug;

use zarvo_common::prelude::FromValue;
use zarvo_common::{FromValueError, Value};
use zarvo_derive::FromValue;

pub mod outer {
    use super::*;

    pub mod inner {
        use super::*;

        pub type Inner = i64;
        pub type Tagged<T> = Vec<T>;

        pub fn parse(v: Value) -> Result<i64, FromValueError> {
            match v {
                Value::Int(x) => Ok(x * 10),
                v => Err(FromValueError(v)),
            }
        }

        pub fn emit(x: i64) -> Value {
            Value::Int(x / 10)
        }

        pub fn parse_tagged<T: FromValue>(v: Value) -> Result<super::newtype::TaggedIr<T>, FromValueError> {
            T::from_value_opt(v).map(|x| super::newtype::TaggedIr(vec![x]))
        }

        pub fn emit_tagged<T: Into<Value>>(mut items: Vec<T>) -> Value {
            items.pop().map_or(Value::NULL, Into::into)
        }
    }

    pub mod newtype {
        use super::*;

        // Forwarding, with the runtime named and found.
        #[derive(Debug, FromValue)]
        #[zarvo(crate_name = "zarvo_common")]
        pub struct Pathed(pub inner::Inner);

        #[derive(Debug, FromValue)]
        pub struct Generic<T: Debug>(pub Option<T>);

        // The function form, without and with parameters.
        #[derive(Debug, FromValue)]
        #[zarvo(deserialize_with = inner::parse, serialize_with = inner::emit)]
        pub struct Converted(pub inner::Inner);

        #[derive(Debug, FromValue)]
        #[zarvo(
            bound = "T: FromValue + Into<Value>,",
            deserialize_with = "inner::parse_tagged::<T>",
            serialize_with = "inner::emit_tagged"
        )]
        pub struct Tagged<T>(pub inner::Tagged<T>);

        impl<T> From<TaggedIr<T>> for Tagged<T> {
            fn from(ir: TaggedIr<T>) -> Self {
                Tagged(ir.0)
            }
        }
    }
}

use outer::newtype::{Converted, Generic, Pathed, Tagged, TaggedIr};

fn values<T: FromValue + Debug>(what: &str, values: &[Value])
where
    T::Intermediate: Into<Value>,
{
    println!("{}:", what);
    for v in values {
        let back = T::get_intermediate(v.clone()).map(Into::<Value>::into);
        println!("  {:?} / {:?}", T::from_value_opt(v.clone()), back);
    }
}

fn main() {
    let ints = [Value::Int(5), Value::Bytes(b"x".to_vec())];
    values::<Pathed>("Pathed", &ints);
    values::<Generic<i64>>("Generic", &[Value::Int(7), Value::NULL]);
    values::<Converted>("Converted", &ints);
    values::<Tagged<i64>>("Tagged", &ints);
    println!("out: {:?} {:?}", Value::from(Converted(40)), Value::from(TaggedIr(vec![1i64, 2])));
}
