// The value of the `bound` option: generic-parameter declarations parsed
// from a string, printed as the items of a where clause.
#pragma once

#include <string_view>
#include <vector>

#include "platform/meta_error.hpp"
#include "platform/parse_error.hpp"
#include "platform/result.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::structs::attrs::container {

class Bound {
 public:
  // The option's value reader: lexes and parses the text. A text that does
  // not lex or parse gives the unsupported-format error carrying the
  // lexer's or parser's message.
  static Result<Bound, meta::ReaderError> from_text(std::string_view text);
  // Zero or more declarations separated by commas, a trailing comma allowed.
  static Result<Bound, syntax::ParseError> parse_list(const tokens::TokenStream& stream);

  // Each declaration's own tokens, in the order written.
  const std::vector<tokens::TokenStream>& declarations() const { return declarations_; }
  // Appends every declaration, each followed by ",".
  void print_predicates(tokens::TokenStream& out) const;

 private:
  std::vector<tokens::TokenStream> declarations_;
};

}  // namespace zarvo::from_value::structs::attrs::container
