//! Records each derive's output as text, for the replay macro in
//! bench/replay_derive that scripts/bench-expand measures against. Off unless
//! `ZARVO_RECORD` names a file; each call then appends "NAME LEN\nTEXT\n",
//! NAME being the item's name and LEN the byte length of TEXT.

use proc_macro::{TokenStream, TokenTree};
use std::io::Write;
use std::sync::OnceLock;

static FILE: OnceLock<Option<std::ffi::OsString>> = OnceLock::new();

pub fn enabled() -> bool {
    FILE.get_or_init(|| std::env::var_os("ZARVO_RECORD"))
        .is_some()
}

pub fn record(input: TokenStream, output: &TokenStream) {
    let Some(Some(path)) = FILE.get() else { return };
    let text = output.to_string();
    let record = format!("{} {}\n{}\n", item_name(input), text.len(), text);
    let file = std::fs::OpenOptions::new()
        .create(true)
        .append(true)
        .open(path);
    if let Err(e) = file.and_then(|mut f| f.write_all(record.as_bytes())) {
        panic!(
            "cannot record the output in {}: {e}",
            path.to_string_lossy()
        );
    }
}

// The identifier after `struct`, `enum` or `union` at the item's top level.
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
