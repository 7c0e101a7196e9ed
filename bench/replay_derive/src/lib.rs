//! Registers `FromValue` and `FromRow` with the helper attribute `zarvo`, and
//! answers each item with the text that zarvo_derive recorded for it (with
//! `ZARVO_RECORD`), read once per compiler process from the file named by
//! `ZARVO_REPLAY` and lexed with one `TokenStream::from_str` call.

extern crate proc_macro;

use proc_macro::{TokenStream, TokenTree};
use std::collections::HashMap;
use std::str::FromStr;
use std::sync::OnceLock;

static RECORDS: OnceLock<HashMap<String, String>> = OnceLock::new();

// Records of the form "NAME LEN\nTEXT\n"; a later record of a name wins.
fn records() -> &'static HashMap<String, String> {
    RECORDS.get_or_init(|| {
        let path = std::env::var("ZARVO_REPLAY").expect("ZARVO_REPLAY names no file");
        let all = std::fs::read_to_string(&path).expect("cannot read the recorded texts");
        let mut records = HashMap::new();
        let mut rest = all.as_str();
        while let Some((header, after)) = rest.split_once('\n') {
            let (name, len) = header.rsplit_once(' ').expect("a record header");
            let len: usize = len.parse().expect("a record length");
            records.insert(name.to_string(), after[..len].to_string());
            rest = &after[len + 1..];
        }
        records
    })
}

fn item_name(input: TokenStream) -> String {
    let mut keyword = false;
    for tree in input {
        if let TokenTree::Ident(ident) = tree {
            let text = ident.to_string();
            if keyword {
                return text;
            }
            keyword = matches!(text.as_str(), "struct" | "enum" | "union");
        }
    }
    String::new()
}

fn replay(input: TokenStream) -> TokenStream {
    let name = item_name(input);
    let text = records()
        .get(&name)
        .unwrap_or_else(|| panic!("nothing recorded for `{name}`"));
    TokenStream::from_str(text).expect("the recorded text lexes")
}

#[proc_macro_derive(FromValue, attributes(zarvo))]
pub fn from_value(input: TokenStream) -> TokenStream {
    replay(input)
}

#[proc_macro_derive(FromRow, attributes(zarvo))]
pub fn from_row(input: TokenStream) -> TokenStream {
    replay(input)
}
