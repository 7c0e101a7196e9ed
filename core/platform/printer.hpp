// Printing syntax back to tokens: a node prints as the tokens it was parsed
// from, with their spans.
#pragma once

#include <string>

#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::printer {

// Appends the node's tokens to `out`.
void print(tokens::TokenStream& out, syntax::TokenRange range);
void print(tokens::TokenStream& out, const syntax::Path& path);
void print(tokens::TokenStream& out, const syntax::Type& type);
void print(tokens::TokenStream& out, const syntax::Expr& expr);
void print(tokens::TokenStream& out, const syntax::Lifetime& lifetime);
void print(tokens::TokenStream& out, const syntax::Attribute& attr);
void print(tokens::TokenStream& out, const syntax::Meta& meta);
void print(tokens::TokenStream& out, const syntax::NestedMeta& item);
void print(tokens::TokenStream& out, const syntax::Visibility& vis);
void print(tokens::TokenStream& out, const syntax::GenericParam& param);
void print(tokens::TokenStream& out, const syntax::WherePredicate& predicate);
void print(tokens::TokenStream& out, const syntax::Field& field);
void print(tokens::TokenStream& out, const syntax::Variant& variant);

// The same, as a fresh stream.
template <class Node>
tokens::TokenStream to_tokens(const Node& node) {
  tokens::TokenStream out;
  print(out, node);
  return out;
}

// A generic parameter without its "=" and default, as an implementation's
// header must list it.
void print_without_default(tokens::TokenStream& out, const syntax::GenericParam& param);
// A generic parameter's bare name: its lifetime, or its identifier.
void print_param_name(tokens::TokenStream& out, const syntax::GenericParam& param);
tokens::TokenStream param_name(const syntax::GenericParam& param);

// The path's tokens rendered as text (tokens::to_string), for comparisons
// such as an attribute path against "zarvo": `::zarvo` renders as ":: zarvo".
std::string path_text(const syntax::Path& path);
// The segments' identifiers joined by "::", a leading "::" dropped and any
// generic arguments left out; raw prefixes kept.
std::string path_key(const syntax::Path& path);
// An identifier's text as written, raw prefix kept.
std::string ident_text(const tokens::Token& ident);

}  // namespace zarvo::printer
