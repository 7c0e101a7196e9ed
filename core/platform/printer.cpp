/*
 * Turns syntax nodes back into tokens or text. Each print overload for a node forwards its
 * recorded range, and the TokenRange overload copies those tokens to the end of the output.
 * Because ranges are copied rather than rebuilt from fields, editing a node's fields does not
 * alter what it prints, and the parsed stream must still exist at that time.
 */
#include "platform/printer.hpp"

namespace zarvo::printer {

using syntax::TokenRange;
using tokens::TokenStream;

void print(TokenStream& out, TokenRange range) { out.insert(out.end(), range.begin, range.end); }
void print(TokenStream& out, const syntax::Path& path) { print(out, path.range); }
void print(TokenStream& out, const syntax::Type& type) { print(out, type.range); }
void print(TokenStream& out, const syntax::Expr& expr) { print(out, expr.range); }
void print(TokenStream& out, const syntax::Lifetime& lifetime) { print(out, lifetime.range); }
void print(TokenStream& out, const syntax::Attribute& attr) { print(out, attr.range); }
void print(TokenStream& out, const syntax::Meta& meta) { print(out, meta.range); }
void print(TokenStream& out, const syntax::NestedMeta& item) { print(out, item.range); }
void print(TokenStream& out, const syntax::Visibility& vis) { print(out, vis.range); }
void print(TokenStream& out, const syntax::GenericParam& param) { print(out, param.range); }
void print(TokenStream& out, const syntax::WherePredicate& predicate) { print(out, predicate.range); }
void print(TokenStream& out, const syntax::Field& field) { print(out, field.range); }
void print(TokenStream& out, const syntax::Variant& variant) { print(out, variant.range); }

void print_without_default(TokenStream& out, const syntax::GenericParam& param) {
  // The parameter works out the shortened range itself; the tokens are copied as usual.
  print(out, param.without_default());
}

void print_param_name(TokenStream& out, const syntax::GenericParam& param) { print(out, param.name); }

TokenStream param_name(const syntax::GenericParam& param) {
  TokenStream out;
  print_param_name(out, param);
  return out;
}

std::string path_text(const syntax::Path& path) { return tokens::to_string(to_tokens(path)); }

std::string path_key(const syntax::Path& path) {
  std::string key;
  for (const syntax::PathSegment& segment : path.segments) {
    // An empty key marks the first segment, so no separator leads: `::a::B<T>` adds `a`, then `::`
    // and `B`, giving `a::B`.
    if (!key.empty()) key += "::";
    key += segment.ident->text;
  }
  return key;
}

std::string ident_text(const tokens::Token& ident) { return ident.text; }

}  // namespace zarvo::printer
