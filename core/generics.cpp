/*
 * Builds both lists by copying token ranges, in declared order, into a fresh stream, so the two
 * line up position by position and the generics passed in stay unchanged.
 */
#include "generics.hpp"

namespace zarvo::generics {

namespace {

void append_range(tokens::TokenStream& out, syntax::TokenRange range) {
  out.insert(out.end(), range.begin, range.end);
}

void comma(tokens::TokenStream& out) { out.push_back(tokens::Token::punct(',', tokens::Spacing::Alone)); }

}  // namespace

tokens::TokenStream impl_generics(const syntax::Generics& generics) {
  tokens::TokenStream out;
  for (const syntax::GenericParam& param : generics.params) {
    append_range(out, param.without_default());
    // The last parameter gets one too, so more parameters can follow directly.
    comma(out);
  }
  return out;
}

tokens::TokenStream type_generics(const syntax::Generics& generics) {
  tokens::TokenStream out;
  for (const syntax::GenericParam& param : generics.params) {
    append_range(out, param.name);
    comma(out);
  }
  return out;
}

}  // namespace zarvo::generics
