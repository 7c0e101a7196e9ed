//! The derive's own bridge over a stand-in core (core.c) that answers with
//! the input itself.
extern crate proc_macro;

#[allow(dead_code)]
#[path = "../../../../../../src/bridge.rs"]
mod bridge;

use proc_macro::TokenStream;

#[proc_macro_attribute]
pub fn echo(_attribute: TokenStream, item: TokenStream) -> TokenStream {
    bridge::expand(bridge::Derive::FromValue, item)
}
