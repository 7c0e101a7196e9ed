//@ run
// Items built by macros from fragments derive as their twins written by
// hand. The compiler hands a derive every fragment but `ident` and `tt`
// inside an invisible group; each kind stands here in every position an
// item can hold it, and `by_hand` spells out what `by_macro` generates.
#![allow(dead_code, non_camel_case_types, unused_braces)]
use std::borrow::Cow;
use std::fmt::Debug;
use std::marker::PhantomData;

use zarvo_common::prelude::{FromRow, FromValue};
use zarvo_common::{FromValueError, Row, Value};
use zarvo_derive::{FromRow, FromValue};

/// Takes any value and gives it back, whatever its parameter: a field type
/// that can carry any type written with fragments.
pub struct Marker<T: ?Sized>(Value, PhantomData<T>);
pub struct MarkerIr<T: ?Sized>(Value, PhantomData<T>);

impl<T: ?Sized> TryFrom<Value> for MarkerIr<T> {
    type Error = FromValueError;
    fn try_from(v: Value) -> Result<Self, FromValueError> {
        match v {
            Value::NULL => Err(FromValueError(v)),
            v => Ok(MarkerIr(v, PhantomData)),
        }
    }
}

impl<T: ?Sized> From<MarkerIr<T>> for Marker<T> {
    fn from(ir: MarkerIr<T>) -> Self {
        Marker(ir.0, PhantomData)
    }
}

impl<T: ?Sized> From<MarkerIr<T>> for Value {
    fn from(ir: MarkerIr<T>) -> Value {
        ir.0
    }
}

impl<T: ?Sized> FromValue for Marker<T> {
    type Intermediate = MarkerIr<T>;
}

impl<T: ?Sized> Debug for Marker<T> {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(f, "Marker({:?})", self.0)
    }
}

pub struct Arr<const N: usize>;

pub fn doubled(v: Value) -> Result<i64, FromValueError> {
    match v {
        Value::Int(x) => Ok(2 * x),
        v => Err(FromValueError(v)),
    }
}

pub fn halved(x: i64) -> Value {
    Value::Int(x / 2)
}

macro_rules! lifetimes {
    ($a:lifetime, $h:lifetime) => {
        #[derive(Debug, FromRow)]
        pub struct Borrows<$a, 'b: $a + 'static, #[cfg(all())] 'c, T: $a + FromValue + Debug>
        where
            'c: $a,
            $a: 'c,
            for<$h> fn(&$h str): Copy,
            for<$h> Marker<&$h T>: Debug,
        {
            pub text: Marker<&$a str>,
            pub text_mut: Marker<&$a mut str>,
            pub cow: Marker<Cow<$a, str>>,
            pub object: Marker<Box<dyn Fn() + $a>>,
            pub binder: Marker<for<$h> fn(&$h str) -> &$h str>,
            pub bound: Marker<Box<dyn for<$h> Fn(&$h str) + $a>>,
            pub both: Marker<&'b &'c ()>,
            pub value: T,
        }

        #[derive(Debug, FromValue)]
        pub struct Named<$a>(Marker<&$a str>);

        #[derive(Debug, FromValue)]
        #[zarvo(bound = "T: FromValue")]
        pub struct Bounded<$a, T: $a>(Marker<&$a T>);
    };
}

macro_rules! types {
    ($t:ty, $n:ty, $r:ty) => {
        #[derive(Debug, FromRow)]
        pub struct Typed<T: FromValue + Debug = $t, const N: $n = 2>
        where
            $t: Copy,
            Option<$t>: FromValue,
        {
            pub plain: $t,
            pub wrapped: Option<$t>,
            pub array: Marker<[$t; 2]>,
            pub slice: Marker<&'static [$t]>,
            pub pointer: Marker<*const $t>,
            pub function: Marker<fn($t) -> $t>,
            pub tuple: Marker<($t, $t)>,
            pub qualified: Marker<<$t as FromValue>::Intermediate>,
            pub generic: T,
        }

        #[derive(Debug, FromValue)]
        pub struct Wrap($t);

        #[derive(Debug, FromValue)]
        pub struct WrapGeneric<T: Into<$t>>(Option<T>);

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[zarvo(is_integer)]
        #[repr($r)]
        pub enum Wide {
            Low = 1,
            High = 300,
        }
    };
}

macro_rules! exprs {
    ($e:expr, $c:expr, $b:block, $l:literal, $abi:literal, $name:expr, $case:literal, $bound:expr) => {
        #[derive(Debug, FromRow)]
        #[zarvo(rename_all = $case, table_name = $name)]
        pub struct Lengths<const N: usize = $l, const M: usize = $b> {
            #[zarvo(rename = $name)]
            pub first_field: Marker<[u8; $c]>,
            pub second_field: Marker<[u8; $b]>,
            pub third_field: Marker<[u8; $l]>,
            pub by_expr: Marker<Arr<$e>>,
            pub by_block: Marker<Arr<$b>>,
            pub by_literal: Marker<Arr<$l>>,
            pub abi: Marker<extern $abi fn()>,
        }

        #[derive(Debug, FromValue)]
        #[zarvo(bound = $bound)]
        pub struct BoundByExpr<T>(Option<T>);

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[zarvo(is_integer)]
        pub enum Discriminants {
            ByExpr = $e,
            ByLiteral = $l,
        }

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[zarvo(is_string, rename_all = $case)]
        pub enum Names {
            #[zarvo(rename = $name)]
            FirstName,
            SecondName,
        }
    };
}

macro_rules! paths {
    ($ty:path, $trait:path, $module:path, $fun:path, $back:path, $key:path, $attr:path) => {
        #[derive(Debug, FromRow)]
        pub struct Pathed<T: $trait + Debug> {
            pub(in $module) plain: $ty,
            #[zarvo(deserialize_with = $fun, serialize_with = $back)]
            pub converted: i64,
            #[$attr(rename = "renamed")]
            pub keyed: i64,
            #[zarvo($key = "other_key")]
            pub other: i64,
            pub qualified: Marker<<T as $trait>::Intermediate>,
            pub generic: T,
        }

        #[derive(Debug, FromValue)]
        #[zarvo(deserialize_with = $fun)]
        pub struct Converted(i64);

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[$attr(is_string)]
        pub enum Keyed {
            #[zarvo($key = "first")]
            One,
            Two,
        }
    };
}

macro_rules! metas {
    ($whole:meta, $repr:meta, $mode:meta, $rename:meta, $all:meta, $json:meta) => {
        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[$whole]
        #[repr($repr)]
        pub enum Level {
            Low = 1,
            High = 2,
        }

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[zarvo($mode, $all)]
        pub enum Mode {
            #[zarvo($rename)]
            FastMode,
            SlowMode,
        }

        #[derive(Debug, FromRow)]
        #[zarvo($all)]
        pub struct Described {
            #[zarvo($rename)]
            pub full_name: String,
            #[zarvo($json)]
            pub tag_list: Vec<String>,
            pub plain_field: i64,
        }
    };
}

macro_rules! visibilities {
    ($v:vis, $none:vis, end) => {
        #[derive(Debug, FromRow)]
        $v struct Seen {
            $v a: i64,
            $none b: i64,
        }

        #[derive(Debug, FromValue)]
        $v struct Id($none u64);

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[zarvo(is_string)]
        $v enum Shown {
            Yes,
            No,
        }
    };
}

macro_rules! words {
    ($name:ident, $field:ident, $variant:ident, $param:ident, $tt:tt) => {
        #[derive(Debug, FromRow)]
        pub struct $name<$param: FromValue + Debug> {
            pub counted: Marker<[u8; $tt]>,
            pub $field: $param,
        }

        #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
        #[zarvo(is_string)]
        pub enum Word {
            $variant,
            Other = $tt,
        }
    };
}

// The generated constants, private to the module that holds the items.
macro_rules! constants {
    () => {
        pub fn constants() -> String {
            let names = [
                Lengths::<4>::TABLE_NAME,
                Lengths::<4>::FIRST_FIELD_FIELD,
                Described::FULL_NAME_FIELD,
                Word_s::<u8>::WORD_FIELD,
                Pathed::<u8>::KEYED_FIELD,
            ];
            format!("{names:?}")
        }
    };
}

pub mod by_macro {
    use super::*;

    constants!();

    lifetimes!('a, 'h);
    types!(i64, usize, u16);
    exprs!(2, 1 + 1, { 2 + 1 }, 4, "C", "first", "SCREAMING_SNAKE_CASE", "T: FromValue");
    paths!(
        std::string::String,
        FromValue,
        crate::by_macro,
        crate::doubled,
        crate::halved,
        rename,
        zarvo
    );
    metas!(zarvo(is_integer), u8, is_string, rename = "quick", rename_all = "kebab-case", json);
    visibilities!(pub(crate), , end);
    words!(Word_s, word, First, W, 3);
}

pub mod by_hand {
    use super::*;

    constants!();

    #[derive(Debug, FromRow)]
    pub struct Borrows<'a, 'b: 'a + 'static, #[cfg(all())] 'c, T: 'a + FromValue + Debug>
    where
        'c: 'a,
        'a: 'c,
        for<'h> fn(&'h str): Copy,
        for<'h> Marker<&'h T>: Debug,
    {
        pub text: Marker<&'a str>,
        pub text_mut: Marker<&'a mut str>,
        pub cow: Marker<Cow<'a, str>>,
        pub object: Marker<Box<dyn Fn() + 'a>>,
        pub binder: Marker<for<'h> fn(&'h str) -> &'h str>,
        pub bound: Marker<Box<dyn for<'h> Fn(&'h str) + 'a>>,
        pub both: Marker<&'b &'c ()>,
        pub value: T,
    }

    #[derive(Debug, FromValue)]
    pub struct Named<'a>(Marker<&'a str>);

    #[derive(Debug, FromValue)]
    #[zarvo(bound = "T: FromValue")]
    pub struct Bounded<'a, T: 'a>(Marker<&'a T>);

    #[derive(Debug, FromRow)]
    pub struct Typed<T: FromValue + Debug = i64, const N: usize = 2>
    where
        i64: Copy,
        Option<i64>: FromValue,
    {
        pub plain: i64,
        pub wrapped: Option<i64>,
        pub array: Marker<[i64; 2]>,
        pub slice: Marker<&'static [i64]>,
        pub pointer: Marker<*const i64>,
        pub function: Marker<fn(i64) -> i64>,
        pub tuple: Marker<(i64, i64)>,
        pub qualified: Marker<<i64 as FromValue>::Intermediate>,
        pub generic: T,
    }

    #[derive(Debug, FromValue)]
    pub struct Wrap(i64);

    #[derive(Debug, FromValue)]
    pub struct WrapGeneric<T: Into<i64>>(Option<T>);

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_integer)]
    #[repr(u16)]
    pub enum Wide {
        Low = 1,
        High = 300,
    }

    #[derive(Debug, FromRow)]
    #[zarvo(rename_all = "SCREAMING_SNAKE_CASE", table_name = "first")]
    pub struct Lengths<const N: usize = 4, const M: usize = { 2 + 1 }> {
        #[zarvo(rename = "first")]
        pub first_field: Marker<[u8; 1 + 1]>,
        pub second_field: Marker<[u8; { 2 + 1 }]>,
        pub third_field: Marker<[u8; 4]>,
        pub by_expr: Marker<Arr<2>>,
        pub by_block: Marker<Arr<{ 2 + 1 }>>,
        pub by_literal: Marker<Arr<4>>,
        pub abi: Marker<extern "C" fn()>,
    }

    #[derive(Debug, FromValue)]
    #[zarvo(bound = "T: FromValue")]
    pub struct BoundByExpr<T>(Option<T>);

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_integer)]
    pub enum Discriminants {
        ByExpr = 2,
        ByLiteral = 4,
    }

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_string, rename_all = "SCREAMING_SNAKE_CASE")]
    pub enum Names {
        #[zarvo(rename = "first")]
        FirstName,
        SecondName,
    }

    #[derive(Debug, FromRow)]
    pub struct Pathed<T: FromValue + Debug> {
        pub(in crate::by_hand) plain: std::string::String,
        #[zarvo(deserialize_with = crate::doubled, serialize_with = crate::halved)]
        pub converted: i64,
        #[zarvo(rename = "renamed")]
        pub keyed: i64,
        #[zarvo(rename = "other_key")]
        pub other: i64,
        pub qualified: Marker<<T as FromValue>::Intermediate>,
        pub generic: T,
    }

    #[derive(Debug, FromValue)]
    #[zarvo(deserialize_with = crate::doubled)]
    pub struct Converted(i64);

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_string)]
    pub enum Keyed {
        #[zarvo(rename = "first")]
        One,
        Two,
    }

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_integer)]
    #[repr(u8)]
    pub enum Level {
        Low = 1,
        High = 2,
    }

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_string, rename_all = "kebab-case")]
    pub enum Mode {
        #[zarvo(rename = "quick")]
        FastMode,
        SlowMode,
    }

    #[derive(Debug, FromRow)]
    #[zarvo(rename_all = "kebab-case")]
    pub struct Described {
        #[zarvo(rename = "quick")]
        pub full_name: String,
        #[zarvo(json)]
        pub tag_list: Vec<String>,
        pub plain_field: i64,
    }

    #[derive(Debug, FromRow)]
    pub(crate) struct Seen {
        pub(crate) a: i64,
        b: i64,
    }

    #[derive(Debug, FromValue)]
    pub(crate) struct Id(u64);

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_string)]
    pub(crate) enum Shown {
        Yes,
        No,
    }

    #[derive(Debug, FromRow)]
    pub struct Word_s<W: FromValue + Debug> {
        pub counted: Marker<[u8; 3]>,
        pub word: W,
    }

    #[derive(Debug, Clone, Copy, PartialEq, FromValue)]
    #[zarvo(is_string)]
    pub enum Word {
        First,
        Other = 3,
    }
}

fn bytes(text: &str) -> Value {
    Value::Bytes(text.as_bytes().to_vec())
}

// What converting each row gives, the rows handed back on failure included.
fn rows<T: FromRow + Debug>(rows: &[Row]) -> Vec<String> {
    rows.iter().map(|row| format!("{:?}", T::from_row_opt(row.clone()))).collect()
}

// What converting each value gives, and what its intermediate gives back.
fn values<T: FromValue + Debug>(values: &[Value]) -> Vec<String>
where
    T::Intermediate: Into<Value>,
{
    values
        .iter()
        .map(|v| {
            let back = T::get_intermediate(v.clone()).map(Into::<Value>::into);
            format!("{:?} / {:?}", T::from_value_opt(v.clone()), back)
        })
        .collect()
}

// Values with no way back.
fn one_way<T: FromValue + Debug>(values: &[Value]) -> Vec<String> {
    values.iter().map(|v| format!("{:?}", T::from_value_opt(v.clone()))).collect()
}

macro_rules! twins {
    ($check:ident: $($ty:ident $([$($arg:ty),*])?),* ; $input:expr) => {
        let input = $input;
        $(twins!(@one $check, $ty $([$($arg),*])?, &input);)*
    };
    (@one $check:ident, $ty:ident $([$($arg:ty),*])?, $input:expr) => {
        let by_macro = $check::<by_macro::$ty $(<$($arg),*>)?>($input);
        let by_hand = $check::<by_hand::$ty $(<$($arg),*>)?>($input);
        assert_eq!(by_macro, by_hand, "{}", stringify!($ty));
        println!("{}:", stringify!($ty));
        for line in by_hand {
            println!("  {line}");
        }
    };
}

fn main() {
    let some = |n: i64| Value::Int(n);
    let full = |names: &[&str]| Row::from_pairs(names.iter().enumerate().map(|(i, name)| (*name, some(i as i64 + 1))));

    let borrows = ["text", "text_mut", "cow", "object", "binder", "bound", "both", "value"];
    let mut missing_last = full(&borrows);
    missing_last.place(7, Value::NULL);
    twins!(rows: Borrows[i64]; [full(&borrows), missing_last, full(&borrows[1..])]);
    twins!(values: Named; [bytes("kit"), Value::NULL]);
    twins!(values: Bounded[i64]; [some(1), Value::NULL]);

    let typed = ["plain", "wrapped", "array", "slice", "pointer", "function", "tuple", "qualified", "generic"];
    let mut refused = full(&typed);
    refused.place(1, bytes("x"));
    twins!(rows: Typed, Typed[u8]; [full(&typed), refused]);
    twins!(values: Wrap, Wide; [some(300), some(1), bytes("1"), Value::NULL]);
    twins!(values: WrapGeneric[i8]; [some(-3), Value::NULL, some(300)]);

    let lengths = ["FIRST_FIELD", "first", "SECOND_FIELD", "THIRD_FIELD", "BY_EXPR", "BY_BLOCK", "BY_LITERAL", "ABI"];
    twins!(rows: Lengths; [full(&lengths), full(&lengths[1..]), full(&lengths[2..])]);
    twins!(values: BoundByExpr[i64], Discriminants; [some(2), some(3), some(4), some(1), Value::NULL]);
    twins!(values: Names; [bytes("first"), bytes("SECOND_NAME"), bytes("FIRST_NAME")]);

    let pathed = ["plain", "converted", "renamed", "keyed", "other_key", "qualified", "generic"];
    let mut text = full(&pathed);
    text.place(0, bytes("kit"));
    twins!(rows: Pathed[i64]; [text, full(&pathed)]);
    twins!(one_way: Converted; [some(21), bytes("21")]);
    twins!(values: Keyed; [bytes("first"), bytes("One"), bytes("Two")]);

    twins!(values: Level; [some(1), some(2), some(3), bytes("Low")]);
    twins!(values: Mode; [bytes("quick"), bytes("slow-mode"), bytes("fast-mode")]);
    let mut described = Row::from_pairs([("quick", bytes("kit")), ("tag-list", bytes(r#"["a"]"#)), ("plain-field", some(3))]);
    let whole = described.clone();
    described.place(1, bytes("not json"));
    twins!(rows: Described; [whole, described]);

    twins!(rows: Seen; [full(&["a", "b"]), full(&["b"])]);
    twins!(values: Id, Shown; [some(7), bytes("Yes"), bytes("No")]);

    twins!(rows: Word_s[String]; [Row::from_pairs([("word", bytes("kit")), ("counted", some(1))])]);
    twins!(values: Word; [bytes("First"), bytes("Other"), some(3)]);

    assert_eq!(by_macro::constants(), by_hand::constants());
    println!("constants: {}", by_hand::constants());
}
