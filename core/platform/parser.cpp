/*
 * Offers the parser's entry points as free functions over a token stream. Each hands run_parse a
 * callback on a StreamParser together with the tree type to return, so the grammar stays in
 * StreamParser and the callbacks deal with success alone. Only the generic parameter list has a
 * loop of its own here.
 */
#include "platform/parser.hpp"

#include "platform/parser/stream_parser.hpp"

namespace zarvo::parser {

using syntax::Attribute;
using syntax::DeriveInput;
using syntax::Expr;
using syntax::GenericParam;
using syntax::NestedMeta;
using syntax::Path;
using syntax::Type;
using tokens::TokenStream;

ParseResult<DeriveInput> parse_derive_input(const TokenStream& stream) {
  return run_parse<DeriveInput>(stream, [](StreamParser& p) { return p.parse_derive_input(); });
}

ParseResult<std::vector<GenericParam>> parse_generic_param_list(const TokenStream& stream) {
  return run_parse<std::vector<GenericParam>>(stream, [](StreamParser& p) {
    std::vector<GenericParam> params;
    // The end is tested on both sides of the comma: after a parameter by the break, after a comma
    // by the loop condition, which permits `T, U,`. An empty stream gives an empty vector.
    while (!p.at_end()) {
      params.push_back(p.parse_generic_param());
      if (p.at_end()) break;
      p.expect_punct(',', "`,`");
    }
    return params;
  });
}

ParseResult<Path> parse_path(const TokenStream& stream) {
  return run_parse<Path>(stream, [](StreamParser& p) { return p.parse_path(PathStyle::Type); });
}

ParseResult<Type> parse_type(const TokenStream& stream) {
  return run_parse<Type>(stream, [](StreamParser& p) { return p.parse_type(); });
}

ParseResult<Expr> parse_expr(const TokenStream& stream) {
  return run_parse<Expr>(stream, [](StreamParser& p) { return p.parse_expr(); });
}

ParseResult<std::vector<NestedMeta>> parse_nested_meta_list(const TokenStream& stream) {
  return run_parse<std::vector<NestedMeta>>(stream,
                                            [](StreamParser& p) { return p.parse_nested_meta_items(); });
}

ParseResult<std::vector<Attribute>> parse_attributes(const TokenStream& stream) {
  return run_parse<std::vector<Attribute>>(stream,
                                           [](StreamParser& p) { return p.parse_outer_attributes(); });
}

}  // namespace zarvo::parser
