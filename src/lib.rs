//! Derive macros for the zarvo database library: [`FromValue`] turns one
//! column value into a field-less enum or a newtype, and [`FromRow`] turns a
//! whole result row into a struct with named fields.
//!
//! ```
//! use zarvo_common::{from_row_opt, from_value, Row, Value};
//! use zarvo_derive::{FromRow, FromValue};
//!
//! #[derive(Debug, PartialEq, FromValue)]
//! #[zarvo(is_string, rename_all = "lowercase")]
//! enum Status {
//!     Open,
//!     Closed,
//! }
//!
//! #[derive(Debug, PartialEq, FromValue)]
//! struct TicketId(u64);
//!
//! #[derive(Debug, PartialEq, FromRow)]
//! #[zarvo(table_name = "tickets")]
//! struct Ticket {
//!     id: TicketId,
//!     title: String,
//!     status: Status,
//! }
//!
//! fn main() {
//!     assert_eq!(from_value::<Status>(Value::from("open")), Status::Open);
//!     assert_eq!(Value::from(Status::Closed), Value::from("closed"));
//!
//!     let row = Row::from_pairs([
//!         ("id", Value::Int(7)),
//!         ("title", Value::from("Docs")),
//!         ("status", Value::from("closed")),
//!     ]);
//!     let ticket: Ticket = from_row_opt(row).unwrap();
//!     assert_eq!(ticket, Ticket { id: TicketId(7), title: "Docs".into(), status: Status::Closed });
//!     assert_eq!((Ticket::TABLE_NAME, Ticket::STATUS_FIELD), ("tickets", "status"));
//! }
//! ```
//!
//! The pages of the two derives are the reference: what each accepts, every
//! option, and what it generates.
//!
//! # Options
//!
//! Both derives read the helper attribute `#[zarvo(...)]`, in list form:
//! comma-separated items, each a key with `=` and a value, or a bare flag.
//! It may stand on the item, on enum variants and on the fields of a row
//! struct; which keys each place takes is on the derive's page. An item's
//! `zarvo` attributes form one set of options, so a key may be given only
//! once across them (a newtype reads only its first list-form `zarvo`
//! attribute). `#[zarvo]` and `#[zarvo()]` hold no options.
//!
//! | value kind | written as | example |
//! |---|---|---|
//! | flag | the bare key, or `= true` / `= false` (also `= "true"` / `= "false"`) | `is_string`, `json = false` |
//! | string | a string literal; escapes are resolved | `rename = "e-mail"` |
//! | crate name | a string holding one identifier | `crate_name = "db"` |
//! | path | a path, bare or inside a string | `deserialize_with = parse_money`, `serialize_with = "money::to_value"` |
//! | rename rule | one of the eight rule names, spelled exactly | `rename_all = "snake_case"` |
//! | bound | a string of generic-parameter declarations, comma-separated, a trailing comma allowed | `bound = "T: Clone, 'a: 'b"` |
//!
//! A `bound` holds declarations as they stand between the angle brackets of
//! a generic item (`T: Clone + 'static`, `'a: 'b`, `const N: usize`), not
//! arbitrary where-clause predicates: `T::Item: Clone` or `Vec<T>: Clone` are
//! refused.
//!
//! Every problem in one set of options is reported in one compile error: a
//! single problem at its own place, several together (starting "Multiple
//! errors: (") at the derive. An unknown key names the closest known one:
//!
//! ```text
//! error: FromValue: Unknown field: `crate`. Did you mean `crate_name`?
//! ```
//!
//! Every compile error of the derives begins with "FromValue: ", also those
//! of [`FromRow`], except the conflicts of a row field's options, which begin
//! with "FromRow: ".
//!
//! # Finding the runtime crate
//!
//! Generated code names the runtime library's items (`Value`, `Row`, the
//! traits in `prelude`, …) through one name, the first segment of each path.
//! Without `crate_name` the derive finds that name in the manifest
//! (`Cargo.toml` in `CARGO_MANIFEST_DIR`) of the crate being compiled:
//!
//! - It looks for the packages `zarvo`, `zarvo_async` and `zarvo_common`
//!   among `[dependencies]`, `[dev-dependencies]` and `[build-dependencies]`,
//!   also those under `[target.'…'.…]`, and entries with `workspace = true`,
//!   which it looks up in the workspace root's `[workspace.dependencies]`.
//! - A renamed dependency is reached under its key, with `-` read as `_`:
//!   with `db = { package = "zarvo", version = "…" }` the code says `db::Value`.
//!   A path dependency whose `[lib] name` differs from its package name is
//!   reached under the library's name.
//! - Inside a runtime package itself (a package named as one of the three):
//!   its library names the items through `crate`; its binaries, examples,
//!   integration tests, benches and doctests, which are crates of their own,
//!   through the library's crate name. A dependency on one of the other two
//!   packages wins over the package itself.
//! - `zarvo` and `zarvo_async` together, as two dependencies or as the
//!   package and a dependency, are ambiguous:
//!   `FromValue: multiple crates found, use #[zarvo(crate = "..")] to specify the particular name`.
//!   Otherwise the first of the three packages, in the order above, wins.
//! - When none is found, or the manifest can't be read, the derive stops
//!   with `FromValue: no suitable crate found, use #[zarvo(crate = "..")] to specify the crate name`.
//!
//! Both crate errors come after every other check, so a derive that is wrong
//! in another way reports that first. The messages spell the option
//! `crate`; its key is `crate_name`. `crate_name = "name"` skips the search
//! and starts every path with `name`: any one identifier that names the
//! runtime library where the derive stands, such as an `extern crate … as
//! name;` or a `use zarvo as name;` in that module, or `crate` inside the
//! runtime library itself.
//!
//! # Rename rules
//!
//! `rename_all` takes one of eight rules, spelled exactly as in the table;
//! no other spelling or letter case is taken. The two whole-text rules,
//! `lowercase` and `UPPERCASE`, change letter case only and keep every other
//! character. The six others split the name into words, then join them: a
//! word ends at a character that is neither a letter nor a digit (which is
//! dropped), after a lower-case letter followed by an upper-case one, and
//! before the last upper-case letter of a run that a lower-case letter
//! follows (`IOError` is `IO` and `Error`). Digits stay with their word.
//!
//! | rule | `DarkRed` | `IOError` | `user_id` |
//! |---|---|---|---|
//! | `"lowercase"` | `darkred` | `ioerror` | `user_id` |
//! | `"UPPERCASE"` | `DARKRED` | `IOERROR` | `USER_ID` |
//! | `"PascalCase"` | `DarkRed` | `IoError` | `UserId` |
//! | `"camelCase"` | `darkRed` | `ioError` | `userId` |
//! | `"snake_case"` | `dark_red` | `io_error` | `user_id` |
//! | `"kebab-case"` | `dark-red` | `io-error` | `user-id` |
//! | `"SCREAMING_SNAKE_CASE"` | `DARK_RED` | `IO_ERROR` | `USER_ID` |
//! | `"SCREAMING-KEBAB-CASE"` | `DARK-RED` | `IO-ERROR` | `USER-ID` |
//!
//! A `rename` on a variant or field replaces what the rule gives.

extern crate proc_macro;

mod bridge;
mod record;

use proc_macro::TokenStream;

/// Makes a field-less enum or a newtype convertible from a column value,
/// `Value`, and, where the options allow, back into one.
///
/// The derive implements the runtime's `prelude::FromValue` for the type,
/// through a generated intermediate type (`…Ir`): a value converts into the
/// intermediate first, which can still give the value back, and the
/// intermediate then into the type. The runtime library is found as the
/// [crate page](crate#finding-the-runtime-crate) tells.
///
/// # What it accepts
///
/// - **Field-less enums**: every variant a unit variant. A discriminant, when
///   written, is an integer literal in any radix (`0x10`, `1_000`; a suffix
///   is ignored), a byte literal (`b'a'` is 97), or either negated (`-3`).
///   A variant without one takes the previous one plus 1, the first takes 0.
/// - **Tuple structs with exactly one field** (newtypes), generic or not.
///
/// Refused, each with a compile error at the place named:
///
/// | input | error |
/// |---|---|
/// | a union | `FromValue: unions are not supported`, at its name |
/// | a struct with named fields, also `struct S {}` | `FromValue: structs with named fields are not supported`, at `struct` |
/// | a unit struct | `FromValue: unit structs are not supported`, at `struct` |
/// | a tuple struct with no field or with several | `FromValue: expected a struct with a single unnamed field`, at `struct` |
/// | a variant with fields | `FromValue: non-unit variants are not supported`, at the variant |
/// | any other discriminant expression: a constant, arithmetic, parentheses, a cast | `FromValue: unsupported discriminant`, at the expression |
/// | a discriminant of 2⁶⁴ − 1 or more, or `#[repr(i128)]`, `#[repr(u128)]` | `FromValue: representation won't fit into Zarvo integer` |
/// | discriminant 0 without `explicit_invalid`, default mode | `FromValue: add #[zarvo(explicit_invalid)] attribute to allow`, at the variant |
/// | `is_integer` together with `is_string` | `FromValue: conflicting attributes` at `is_integer`, and `conflicting attribute` at `is_string` |
/// | `serialize_with` without `deserialize_with` | ``FromValue: this attribute requires `deserialize_with` attribute``, at `serialize_with` |
///
/// # Enums
///
/// An enum is matched in one of three modes:
///
/// | mode | chosen by | takes | gives back (`Value::from(e)`) |
/// |---|---|---|---|
/// | default | neither option | `Bytes` holding a variant's name, `Int` or `UInt` holding its discriminant | `Int` of the discriminant |
/// | by name | `is_string` | `Bytes` holding a variant's name | `Bytes` of the name |
/// | by number | `is_integer` | `Int` or `UInt` holding a variant's discriminant | `Int`, or `UInt` when the discriminant does not fit an `i64` |
///
/// A variant's **name** is its identifier (a raw identifier keeps its `r#`),
/// with `rename_all` applied, or its `rename`; the bytes must be exactly its
/// UTF-8 text. A **discriminant** is matched by `Int`, and a discriminant that
/// is not negative by `UInt` too. Every other value, `NULL` included, is
/// refused with `FromValueError` holding the value.
///
/// The **representation** is the first integer type named in the enum's
/// first `#[repr(…)]` list (`#[repr(C, u8)]` gives `u8`), else `isize`. The conversion into a value casts the variant through it: in the
/// default mode to `Int(e as R as i64)`; by number to `Int` when that fits,
/// else to `UInt(e as R as u64)`.
///
/// The intermediate remembers how the value came: taken by name, it gives
/// back the very value it was taken from; taken by number, it gives back the
/// variant converted as above. A row read that fails puts values back this
/// way (see [`FromRow`]).
///
/// In the default mode, discriminant 0 is reserved: the variant that carries
/// it must have `explicit_invalid`, and is then matched by the empty name
/// and by 0, whatever its `rename`. The default mode also checks the
/// discriminants and warns about doubtful ones (below). The two other modes
/// check only that no variant has fields, that each discriminant is
/// supported and below 2⁶⁴ − 1, and that the representation is not 128-bit.
///
/// Default mode: by name or by number.
///
/// ```
/// use zarvo_common::prelude::FromValue;
/// use zarvo_common::{from_value_opt, FromValueError, Value};
/// use zarvo_derive::FromValue;
///
/// #[derive(Debug, PartialEq, FromValue)]
/// #[zarvo(rename_all = "snake_case")]
/// #[repr(u8)]
/// enum Colour {
///     #[zarvo(explicit_invalid)]
///     Unset = 0,
///     DarkRed = 1,
///     #[zarvo(rename = "grey")]
///     Gray = 2,
/// }
///
/// fn main() {
///     assert_eq!(from_value_opt::<Colour>(Value::from("dark_red")), Ok(Colour::DarkRed));
///     assert_eq!(from_value_opt::<Colour>(Value::from("grey")), Ok(Colour::Gray));
///     assert_eq!(from_value_opt::<Colour>(Value::from("")), Ok(Colour::Unset));
///     assert_eq!(from_value_opt::<Colour>(Value::Int(2)), Ok(Colour::Gray));
///     assert_eq!(from_value_opt::<Colour>(Value::UInt(1)), Ok(Colour::DarkRed));
///     assert_eq!(
///         from_value_opt::<Colour>(Value::from("Gray")),
///         Err(FromValueError(Value::from("Gray")))
///     );
///     assert_eq!(Value::from(Colour::Gray), Value::Int(2));
///
///     // The intermediate gives back the value it came from.
///     let by_name = Colour::get_intermediate(Value::from("grey")).unwrap();
///     assert_eq!(Value::from(by_name), Value::from("grey"));
///     let by_number = Colour::get_intermediate(Value::UInt(2)).unwrap();
///     assert_eq!(Value::from(by_number), Value::Int(2));
/// }
/// ```
///
/// By name:
///
/// ```
/// use zarvo_common::{from_value_opt, FromValueError, Value};
/// use zarvo_derive::FromValue;
///
/// #[derive(Debug, PartialEq, FromValue)]
/// #[zarvo(is_string, rename_all = "SCREAMING_SNAKE_CASE")]
/// enum Level {
///     Info,
///     NotFound,
/// }
///
/// fn main() {
///     assert_eq!(from_value_opt::<Level>(Value::from("NOT_FOUND")), Ok(Level::NotFound));
///     assert_eq!(from_value_opt::<Level>(Value::Int(0)), Err(FromValueError(Value::Int(0))));
///     assert_eq!(Value::from(Level::Info), Value::from("INFO"));
/// }
/// ```
///
/// By number, where any discriminant goes, and none of them warns:
///
/// ```
/// use zarvo_common::{from_value_opt, FromValueError, Value};
/// use zarvo_derive::FromValue;
///
/// #[derive(Debug, PartialEq, FromValue)]
/// #[zarvo(is_integer)]
/// #[repr(i64)]
/// enum Code {
///     Ok = 0,
///     Moved = 301,
///     Failed = -1,
/// }
///
/// fn main() {
///     assert_eq!(from_value_opt::<Code>(Value::Int(301)), Ok(Code::Moved));
///     assert_eq!(from_value_opt::<Code>(Value::UInt(0)), Ok(Code::Ok));
///     assert_eq!(from_value_opt::<Code>(Value::Int(-1)), Ok(Code::Failed));
///     assert_eq!(from_value_opt::<Code>(Value::from("Moved")), Err(FromValueError(Value::from("Moved"))));
///     assert_eq!(Value::from(Code::Failed), Value::Int(-1));
/// }
/// ```
///
/// ## Options on the enum
///
/// | key | value | what it does | default |
/// |---|---|---|---|
/// | `crate_name` | crate name | names the runtime library; see [the crate search](crate#finding-the-runtime-crate) | the crate search |
/// | `rename_all` | rename rule | names every variant without `rename` by its identifier with this rule applied (rules below) | the identifier as written |
/// | `is_string` | flag | matches and gives back by name only; conflicts with `is_integer` | off |
/// | `is_integer` | flag | matches and gives back by number only; conflicts with `is_string` | off |
/// | `allow_invalid_discriminants` | flag | silences the two range warnings for every variant | off |
/// | `allow_sparse_enum` | flag | silences the sparse-variant warnings | off |
/// | `allow_suboptimal_repr` | flag | silences the representation warnings | off |
///
/// Only the values count: `is_integer = false` beside `is_string` is the by
/// name mode, no conflict.
///
/// ## Options on a variant
///
/// | key | value | what it does | default |
/// |---|---|---|---|
/// | `rename` | string | the variant's name, in place of what `rename_all` or the identifier gives; any text, the empty text too | none |
/// | `explicit_invalid` | flag | in the default mode, allows discriminant 0 on this variant and names it the empty text; changes nothing elsewhere | off |
/// | `allow_invalid_discriminants` | flag | silences the two range warnings for this variant | off |
///
/// ## Rename rules
///
/// | `rename_all` | `DarkRed` | `IOError` | `HTTPStatus2xx` |
/// |---|---|---|---|
/// | `"lowercase"` | `darkred` | `ioerror` | `httpstatus2xx` |
/// | `"UPPERCASE"` | `DARKRED` | `IOERROR` | `HTTPSTATUS2XX` |
/// | `"PascalCase"` | `DarkRed` | `IoError` | `HttpStatus2xx` |
/// | `"camelCase"` | `darkRed` | `ioError` | `httpStatus2xx` |
/// | `"snake_case"` | `dark_red` | `io_error` | `http_status2xx` |
/// | `"kebab-case"` | `dark-red` | `io-error` | `http-status2xx` |
/// | `"SCREAMING_SNAKE_CASE"` | `DARK_RED` | `IO_ERROR` | `HTTP_STATUS2XX` |
/// | `"SCREAMING-KEBAB-CASE"` | `DARK-RED` | `IO-ERROR` | `HTTP-STATUS2XX` |
///
/// How the words are found is on the [crate page](crate#rename-rules).
///
/// ## Warnings
///
/// In the default mode the derive prints warnings about doubtful enums. They
/// come while the enum compiles, on standard error, not as compiler lints
/// (so `#[allow]` does not reach them); the derive goes on and generates
/// its code. None is printed by name or by number.
///
/// | warning | when | silenced by |
/// |---|---|---|
/// | `negative discriminants for Zarvo enums are discouraging` | a variant's discriminant is below 0 | `allow_invalid_discriminants` on the enum or the variant |
/// | `Zarvo only supports up to 65535 distinct elements in an enum` | a variant's discriminant is above 65535 | `allow_invalid_discriminants` on the enum or the variant |
/// | `Sparse enum variant E::V. Consider annotating with #[zarvo(is_integer)] or #[zarvo(is_string)].` | in the order of their discriminants, a variant whose discriminant is not one more than the one before (the first: not 0 or 1), so that the discriminants don't run 1, 2, 3, … or 0, 1, 2, … without a gap | `allow_sparse_enum` |
/// | `enum representation is suboptimal. Consider the following annotation:` `#[repr(u8)]` | every discriminant fits 0 to 255 and the representation is not `u8` | `allow_suboptimal_repr` |
/// | the same, with `#[repr(u16)]` | every discriminant fits 0 to 65535, not all fit 0 to 255, and the representation is not `u16` | `allow_suboptimal_repr` |
///
/// Range warnings come variant by variant, then the sparse ones in
/// discriminant order, then at most one about the representation:
///
/// ```text
/// warning: enum representation is suboptimal. Consider the following annotation:
///   |
///   | #[repr(u8)]
///   | enum Colour {
///   |
///   = note: use #[zarvo(allow_suboptimal_repr)] to suppress this warning
/// ```
///
/// They are coloured unless `NO_COLOR` is set or `TERM` is unset or `dumb`.
///
/// # Newtypes
///
/// A tuple struct with one field converts in one of two forms:
///
/// - **Forwarding** (no `deserialize_with`): as the field's type does. The
///   field type must implement `FromValue`; its conversion's error is the
///   struct's. The intermediate converts back into a value wherever the field
///   type's intermediate does.
/// - **Through functions** (`deserialize_with`, and optionally
///   `serialize_with`): the named function turns a `Value` into the field's
///   value, and `serialize_with` the field's value back into a `Value`.
///   Without `serialize_with` there is no way back into a value.
///
/// ```
/// use zarvo_common::{from_value, from_value_opt, FromValueError, Value};
/// use zarvo_derive::FromValue;
///
/// // Forwarding: converts as `u64` does.
/// #[derive(Debug, PartialEq, FromValue)]
/// struct UserId(u64);
///
/// // Through functions, both ways.
/// #[derive(Debug, PartialEq, FromValue)]
/// #[zarvo(deserialize_with = "parse_celsius", serialize_with = format_celsius)]
/// struct Celsius(f64);
///
/// fn parse_celsius(v: Value) -> Result<f64, FromValueError> {
///     let parsed = match &v {
///         Value::Bytes(text) => std::str::from_utf8(text)
///             .ok()
///             .and_then(|text| text.strip_suffix("°C")?.parse().ok()),
///         _ => None,
///     };
///     parsed.ok_or(FromValueError(v))
/// }
///
/// fn format_celsius(degrees: f64) -> Value {
///     Value::from(format!("{degrees}°C"))
/// }
///
/// fn main() {
///     assert_eq!(from_value::<UserId>(Value::UInt(7)), UserId(7));
///     assert_eq!(from_value::<UserId>(Value::from("7")), UserId(7));
///     assert_eq!(from_value_opt::<UserId>(Value::Int(-1)), Err(FromValueError(Value::Int(-1))));
///
///     assert_eq!(from_value::<Celsius>(Value::from("21.5°C")), Celsius(21.5));
///     assert_eq!(Value::from(Celsius(3.0)), Value::from("3°C"));
/// }
/// ```
///
/// A generic newtype converts for every instantiation whose field type
/// converts. The struct's own where clause is not repeated in the generated
/// code; `bound` gives the predicates it needs:
///
/// ```
/// use zarvo_common::{from_value, Value};
/// use zarvo_derive::FromValue;
///
/// #[derive(Debug, PartialEq, FromValue)]
/// #[zarvo(bound = "T: Copy")]
/// struct Amount<T = i64>(T)
/// where
///     T: Copy;
///
/// fn main() {
///     assert_eq!(from_value::<Amount<u8>>(Value::from("5")), Amount(5));
///     assert_eq!(from_value::<Amount>(Value::Int(-5)), Amount(-5));
/// }
/// ```
///
/// A generic struct through functions: `deserialize_with` returns the
/// intermediate itself, `SIr<…>` over the struct's parameters, whose one
/// public field holds the field's value, and `serialize_with` takes the
/// field's value. The conversion from the intermediate into the struct is
/// not generated; write it yourself:
///
/// ```
/// use zarvo_common::{from_value, FromValueError, Value};
/// use zarvo_derive::FromValue;
///
/// #[derive(Debug, PartialEq, FromValue)]
/// #[zarvo(
///     deserialize_with = "split_list",
///     serialize_with = "join_list",
///     bound = "T: std::str::FromStr + ToString"
/// )]
/// struct List<T>(Vec<T>);
///
/// fn split_list<T: std::str::FromStr>(v: Value) -> Result<ListIr<T>, FromValueError> {
///     let items = match &v {
///         Value::Bytes(text) => std::str::from_utf8(text)
///             .ok()
///             .and_then(|text| text.split(',').map(|item| item.parse().ok()).collect()),
///         _ => None,
///     };
///     items.map(ListIr).ok_or(FromValueError(v))
/// }
///
/// fn join_list<T: ToString>(items: Vec<T>) -> Value {
///     let texts: Vec<String> = items.iter().map(ToString::to_string).collect();
///     Value::from(texts.join(","))
/// }
///
/// impl<T> From<ListIr<T>> for List<T> {
///     fn from(ir: ListIr<T>) -> Self {
///         List(ir.0)
///     }
/// }
///
/// fn main() {
///     assert_eq!(from_value::<List<u8>>(Value::from("1,2,3")), List(vec![1, 2, 3]));
/// }
/// ```
///
/// ## Options on the struct
///
/// Only the struct's first `#[zarvo(…)]` list is read; later ones, and
/// attributes on the field, are not.
///
/// | key | value | what it does | conflicts, requires | default |
/// |---|---|---|---|---|
/// | `crate_name` | crate name | names the runtime library; see [the crate search](crate#finding-the-runtime-crate) | | the crate search |
/// | `bound` | bound | extra where-clause items on every generated implementation of a generic struct; read and checked, then unused, on a struct without generic parameters | | none |
/// | `deserialize_with` | path | the function form: `fn(Value) -> Result<F, FromValueError>`, for field type `F`; for a generic struct `fn(Value) -> Result<SIr<…>, FromValueError>` | | the forwarding form |
/// | `serialize_with` | path | `fn(F) -> Value`, the way back into a value | requires `deserialize_with` | none |
///
/// # What it generates
///
/// Names you can use, for an enum `E` and a newtype `S`:
///
/// | item | what it is |
/// |---|---|
/// | `EIr` | the enum's intermediate: a public tuple struct with a private field; `TryFrom<Value>` (error `FromValueError`), `From<EIr> for E`, `From<EIr> for Value` |
/// | `EIrParsed` | private: the intermediate's state, `Ready(E)` or `Parsed(E, Value)` |
/// | `From<E> for Value` | the enum into a value, by its mode |
/// | `SIr` | the newtype's intermediate, with `TryFrom<Value>`. Forwarding: `SIr<F>`, generic over the field type, wrapping its intermediate (with `Debug`, `Clone`, `Copy`, `Eq` and `PartialEq` derived for a struct without generic parameters), with `From<SIr<F>> for S` and, where `F`'s intermediate converts into a value, `From<SIr<F>> for Value`. Through functions: `SIr` over the struct's parameters, with the field's value in its public field; `From<SIr> for S` for a struct without generic parameters only, and `From<SIr…> for Value` with `serialize_with` |
/// | `s_ir` | a private module that holds `SIr`, named after the struct in snake case; `SIr` is re-exported beside the struct with `pub use`. The forwarding form of a generic struct declares `SIr` beside the struct instead |
/// | `From<S> for Value` | only through functions, with `serialize_with`, for a struct without generic parameters |
/// | `__s_ir_field` | through functions, for a generic struct only: a private type alias of the field type beside the struct, which `SIr` names |
///
/// and `impl FromValue for E` or `S`, whose `Intermediate` is the type above.
/// Generated names drop a raw identifier's `r#` (`r#type` gives `typeIr`);
/// a module name that would begin with a digit gets a leading underscore
/// (`struct _1st` gives `_1st_ir`). Avoid declaring items of these names
/// beside the type.
#[proc_macro_derive(FromValue, attributes(zarvo))]
pub fn from_value(input: TokenStream) -> TokenStream {
    derive(bridge::Derive::FromValue, input)
}

/// Builds a struct with named fields from a whole result row, one column per
/// field, found by column name.
///
/// The derive implements the runtime's `prelude::FromRow` for the struct:
/// `from_row_opt` takes the `Row` by value and gives the struct, or, when a
/// column is missing or its value does not convert, `FromRowError` holding
/// the row with every value it took put back. It also adds a constant per
/// field holding the field's column name. The runtime library is found as
/// the [crate page](crate#finding-the-runtime-crate) tells.
///
/// # What it accepts
///
/// Structs with named fields, generic or not; `struct S {}` too. Every field
/// type must implement `FromValue`, unless the field's options say otherwise.
///
/// Refused, each with a compile error:
///
/// | input | error |
/// |---|---|
/// | a tuple struct | `FromValue: structs with unnamed fields are not supported`, at `struct` |
/// | a unit struct | `FromValue: unit structs are not supported`, at `struct` |
/// | an enum | `FromValue: enums are not supported`, at its name |
/// | a union | `FromValue: unions are not supported`, at its name |
/// | `json` with `deserialize_with` or `serialize_with` on one field | `FromRow: conflicting attributes` at `json`, and `conflicting attribute` at the other |
///
/// Problems in the struct's options are reported before any field's; of the
/// fields, only the first one with problems in its options is reported.
///
/// # Reading a row
///
/// ```
/// use zarvo_common::{from_row_opt, Row, Value};
/// use zarvo_derive::FromRow;
///
/// #[derive(Debug, PartialEq, FromRow)]
/// #[zarvo(rename_all = "camelCase", table_name = "accounts")]
/// struct Account {
///     id: u64,
///     user_name: String,
///     #[zarvo(rename = "e-mail")]
///     email: Option<String>,
///     #[zarvo(json)]
///     tags: Vec<String>,
/// }
///
/// fn main() {
///     let row = Row::from_pairs([
///         ("e-mail", Value::NULL),
///         ("userName", Value::from("ada")),
///         ("id", Value::Int(1)),
///         ("tags", Value::from(r#"["admin", "ops"]"#)),
///     ]);
///     let account: Account = from_row_opt(row).unwrap();
///     assert_eq!(
///         account,
///         Account { id: 1, user_name: "ada".into(), email: None, tags: vec!["admin".into(), "ops".into()] }
///     );
///
///     assert_eq!(Account::TABLE_NAME, "accounts");
///     assert_eq!(Account::USER_NAME_FIELD, "userName");
///     assert_eq!(Account::EMAIL_FIELD, "e-mail");
/// }
/// ```
///
/// When a read fails, the row comes back whole:
///
/// ```
/// use zarvo_common::{from_row_opt, FromRowError, Row, Value};
/// use zarvo_derive::FromRow;
///
/// #[derive(Debug, FromRow)]
/// struct Point {
///     x: i32,
///     y: i32,
///     label: String,
/// }
///
/// fn main() {
///     // `y` refuses its value: it stays, and `x`'s value is put back.
///     let row = Row::from_pairs([
///         ("x", Value::Int(1)),
///         ("y", Value::from("north")),
///         ("label", Value::from("a")),
///     ]);
///     let FromRowError(back) = from_row_opt::<Point>(row.clone()).unwrap_err();
///     assert_eq!(back, row);
///
///     // No column `label`: `x` and `y` are put back.
///     let row = Row::from_pairs([("y", Value::Int(2)), ("x", Value::Int(1))]);
///     let FromRowError(back) = from_row_opt::<Point>(row.clone()).unwrap_err();
///     assert_eq!(back, row);
/// }
/// ```
///
/// At run time `from_row_opt` takes the fields in declaration order. Each
/// field's column is found by name; when several columns carry the name, the
/// last of them counts. The value is taken out of the row and converted:
/// through `deserialize_with` when given, through the runtime's JSON wrapper
/// `Deserialized<F>` with `json`, else through the field type's
/// `FromValue`. When the column is missing or the value is refused, the
/// refused value stays in the row, the values of the earlier fields are put
/// back at their columns (through `serialize_with` when given, else as their
/// intermediates give them back), and `FromRowError(row)` is returned; later fields are
/// not touched. Columns that no field takes are left alone.
///
/// # Options on the struct
///
/// | key | value | what it does | default |
/// |---|---|---|---|
/// | `crate_name` | crate name | names the runtime library; see [the crate search](crate#finding-the-runtime-crate) | the crate search |
/// | `rename_all` | rename rule | the column of every field without `rename` is the field's name with this rule applied (rules below) | the field's name |
/// | `table_name` | string | adds the constant `TABLE_NAME` holding this text | no constant |
/// | `bound` | bound | the where clause of the `FromRow` implementation, its only source: the struct's own where clause is not repeated there | no where clause |
///
/// # Options on a field
///
/// | key | value | what it does | conflicts | default |
/// |---|---|---|---|---|
/// | `rename` | string | the field's column name, exactly as written; `rename_all` does not apply to it | | from the field's name |
/// | `json` | flag | the column holds a JSON document of the field's type, read through `Deserialized<F>` and put back through its intermediate's `rollback` | `deserialize_with`, `serialize_with` | off |
/// | `deserialize_with` | path | `fn(Value) -> Result<F, E>`, called with the column's value in place of `F`'s `FromValue`; its error's field `.0` is the refused value (as in `FromValueError`) | `json` | `F`'s `FromValue` |
/// | `serialize_with` | path | `fn(held) -> Value`, puts the field's value back after a later field fails; `held` is what `deserialize_with` gave, else `F`'s intermediate | `json` | `held.into()` |
///
/// A field with `deserialize_with` and without `serialize_with` is put back
/// with `Into<Value>` of the function's value. `json = false` is the same
/// as no `json`, also beside `deserialize_with`.
///
/// ```
/// use zarvo_common::{from_row_opt, FromValueError, Row, Value};
/// use zarvo_derive::FromRow;
///
/// #[derive(Debug, PartialEq, Clone, Copy)]
/// struct Cents(u64);
///
/// fn cents(v: Value) -> Result<Cents, FromValueError> {
///     match v {
///         Value::Int(x) if x >= 0 => Ok(Cents(x as u64)),
///         v => Err(FromValueError(v)),
///     }
/// }
///
/// fn cents_back(c: Cents) -> Value {
///     Value::Int(c.0 as i64)
/// }
///
/// #[derive(Debug, PartialEq, FromRow)]
/// struct Order {
///     #[zarvo(deserialize_with = "cents", serialize_with = "cents_back")]
///     total: Cents,
///     id: u32,
/// }
///
/// fn main() {
///     let row = Row::from_pairs([("total", Value::Int(250)), ("id", Value::Int(9))]);
///     assert_eq!(from_row_opt::<Order>(row).unwrap(), Order { total: Cents(250), id: 9 });
///
///     // `id` refuses -1: `total` goes back through `cents_back`.
///     let row = Row::from_pairs([("total", Value::Int(250)), ("id", Value::Int(-1))]);
///     assert_eq!(from_row_opt::<Order>(row.clone()).unwrap_err().0, row);
/// }
/// ```
///
/// # Column names
///
/// A field's column is its name without a raw identifier's `r#`, with
/// `rename_all` applied, or its `rename`.
///
/// | `rename_all` | `user_id` | `createdAt` | `HTTPStatus` |
/// |---|---|---|---|
/// | `"lowercase"` | `user_id` | `createdat` | `httpstatus` |
/// | `"UPPERCASE"` | `USER_ID` | `CREATEDAT` | `HTTPSTATUS` |
/// | `"PascalCase"` | `UserId` | `CreatedAt` | `HttpStatus` |
/// | `"camelCase"` | `userId` | `createdAt` | `httpStatus` |
/// | `"snake_case"` | `user_id` | `created_at` | `http_status` |
/// | `"kebab-case"` | `user-id` | `created-at` | `http-status` |
/// | `"SCREAMING_SNAKE_CASE"` | `USER_ID` | `CREATED_AT` | `HTTP_STATUS` |
/// | `"SCREAMING-KEBAB-CASE"` | `USER-ID` | `CREATED-AT` | `HTTP-STATUS` |
///
/// How the words are found is on the [crate page](crate#rename-rules).
///
/// # What it generates
///
/// For a struct `S`:
///
/// - An inherent `impl S` with one constant per field, `const NAME_FIELD:
///   &'static str`, holding the field's column name. `NAME` is the field's
///   name (without `r#`) in SCREAMING_SNAKE_CASE, whatever the column is:
///   `created_at` and `createdAt` give `CREATED_AT_FIELD`. A name that would
///   begin with a digit gets a leading underscore: `_11` gives `_11_FIELD`.
/// - With `table_name`, the constant `TABLE_NAME` in the same `impl`.
/// - `impl FromRow for S`, with `from_row_opt` as above.
///
/// The constants are private associated constants: usable in the module
/// that declares the struct and in its submodules. Two fields whose names
/// give the same constant name, such as `user_id` and `userId`, make the
/// constants clash. A generic struct's implementations repeat its
/// parameters with their bounds; defaults, which an `impl` can't hold, are
/// left out.
#[proc_macro_derive(FromRow, attributes(zarvo))]
pub fn from_row(input: TokenStream) -> TokenStream {
    derive(bridge::Derive::FromRow, input)
}

fn derive(which: bridge::Derive, input: TokenStream) -> TokenStream {
    if !record::enabled() {
        return bridge::expand(which, input);
    }
    let output = bridge::expand(which, input.clone());
    record::record(input, &output);
    output
}
