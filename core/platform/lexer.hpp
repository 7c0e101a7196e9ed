// Lexing of Rust source text into token trees, the way the compiler's own
// lexer does it for procedural macros: doc comments become `#[doc = r"…"]`
// attributes, lifetimes become an apostrophe joined to an identifier, and a
// punctuation mark is joint when another one follows it at once.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/tokens.hpp"

namespace zarvo::lexer {

// The compiler's own message for text that does not lex.
inline constexpr std::string_view lex_error_message = "cannot parse string into token stream";

struct LexError {
  std::size_t offset;  // byte offset of the offending character
};

// Every token gets the span `span` (the call site by default).
std::variant<tokens::TokenStream, LexError> lex(std::string_view source,
                                                tokens::SpanId span = tokens::call_site_id);

// Lexes text known to be valid, such as code templates; numbers the tokens'
// spans 0, 1, 2, ... in input order (groups take three) when `number_spans`
// is set, as the bridge does for input, else gives them the call site.
// Throws std::invalid_argument on text that does not lex.
tokens::TokenStream lex_valid(std::string_view source, bool number_spans = false);

// Whether `text` is one identifier (raw identifiers included), as the
// compiler's identifier constructor accepts it.
bool is_identifier(std::string_view text);

// A name the core builds from the item's, made to start as an identifier
// does: an underscore goes in front where it would begin with a character
// that may only continue one, a digit of any script (`11_FIELD` becomes
// `_11_FIELD`). Any other name is given back as it is.
std::string with_identifier_start(std::string name);

}  // namespace zarvo::lexer
