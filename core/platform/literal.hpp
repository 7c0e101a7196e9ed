// Literal tokens: making valid literal text from values, and reading the
// values of literals as the lexer gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvo::literal {

// A string literal whose value is `value`, escaped as needed.
std::string string(std::string_view value);
// A byte-string literal holding `bytes`.
std::string byte_string(std::string_view bytes);

enum class Kind {
  Str,      // "…" and r"…"
  ByteStr,  // b"…" and br"…"
  CStr,     // c"…" and cr"…"
  Char,     // '…'
  Byte,     // b'…'
  Int,
  Float,
  Bool,  // only for callers that fold `true` and `false` in
};

// The kind of a literal token's text; nothing for text that is no literal.
std::optional<Kind> kind_of(std::string_view text);

// The value of a string literal, escapes resolved; nothing if it is not one.
std::optional<std::string> string_value(std::string_view text);
// The byte of a byte literal such as b'a'.
std::optional<unsigned char> byte_value(std::string_view text);

// An integer literal split into its radix, digits (separators dropped) and
// suffix; nothing if the text is not an integer literal.
struct IntegerParts {
  int radix = 10;
  std::string digits;
  std::string suffix;
};
std::optional<IntegerParts> integer_parts(std::string_view text);

}  // namespace zarvo::literal
