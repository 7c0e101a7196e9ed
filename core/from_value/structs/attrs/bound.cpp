/*
 * Reads the bound text in two stages, lexing and then parsing, and keeps each parameter as its own
 * piece of tokens. Printing later puts those pieces back together as where-clause items.
 */
#include "from_value/structs/attrs/bound.hpp"

#include <utility>
#include <variant>

#include "platform/lexer.hpp"
#include "platform/parser.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_value::structs::attrs::container {

Result<Bound, meta::ReaderError> Bound::from_text(std::string_view text) {
  auto lexed = lexer::lex(text);
  auto* stream = std::get_if<tokens::TokenStream>(&lexed);
  if (!stream) return meta::ReaderError::unsupported_format(lexer::lex_error_message);
  auto bound = parse_list(*stream);
  // Only the parser's message is carried over, since the reader's error is of another type.
  if (!bound.ok()) return meta::ReaderError::unsupported_format(bound.error().message);
  return std::move(bound).value();
}

Result<Bound, syntax::ParseError> Bound::parse_list(const tokens::TokenStream& stream) {
  auto params = parser::parse_generic_param_list(stream);
  if (!params.ok()) return std::move(params).error();
  Bound bound;
  for (const syntax::GenericParam& param : params.value())
    bound.declarations_.push_back(param.range.to_stream());
  return bound;
}

void Bound::print_predicates(tokens::TokenStream& out) const {
  // The text "T: Clone, U: Copy" comes out as "T: Clone, U: Copy,". The closing comma lets a
  // template write further predicates straight after, and an empty list adds nothing.
  for (const tokens::TokenStream& declaration : declarations_) {
    quote::quote_into(out, "#D,", {{"D", declaration}});
  }
}

}  // namespace zarvo::from_value::structs::attrs::container
