//! Derives `FromValue` and `FromRow`. The work is done by the C++ core that
//! build.rs compiles; this crate only registers the derives and carries
//! tokens across.

extern crate proc_macro;

mod bridge;
mod record;

use proc_macro::TokenStream;

#[proc_macro_derive(FromValue, attributes(zarvo))]
pub fn from_value(input: TokenStream) -> TokenStream {
    derive(bridge::Derive::FromValue, input)
}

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
