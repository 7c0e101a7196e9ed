//! Registers `FromValue` and `FromRow` with the helper attribute `zarvo`,
//! and generates nothing.

extern crate proc_macro;

use proc_macro::TokenStream;

#[proc_macro_derive(FromValue, attributes(zarvo))]
pub fn from_value(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}

#[proc_macro_derive(FromRow, attributes(zarvo))]
pub fn from_row(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}
