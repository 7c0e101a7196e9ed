// Token input as the compiler hands it to a derive from a macro's fragments:
// text in which ⟦ and ⟧ mark an invisible group, numbered as the bridge
// numbers input spans.
#pragma once

#include <string>
#include <string_view>

#include "platform/lexer.hpp"
#include "platform/tokens.hpp"

namespace zarvo::testing {

namespace fragments_detail {

inline constexpr std::string_view marker = "__invisible__";

inline void close_groups(tokens::TokenStream& stream) {
  for (tokens::Token& t : stream) {
    if (!t.is_group()) continue;
    close_groups(t.stream);
    if (t.is_group(tokens::Delimiter::Parenthesis) && !t.stream.empty() &&
        t.stream.front().is_ident(marker)) {
      t.stream.erase(t.stream.begin());
      t.delimiter = tokens::Delimiter::None;
    }
  }
}

inline std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace fragments_detail

inline tokens::TokenStream lex_fragments(std::string_view source) {
  using namespace fragments_detail;
  std::string text = replace_all(std::string(source), "\xE2\x9F\xA6", "(" + std::string(marker) + " ");
  text = replace_all(std::move(text), "\xE2\x9F\xA7", ")");
  tokens::TokenStream stream = lexer::lex_valid(text, true);
  close_groups(stream);
  return stream;
}

// The text without its group marks: what the same item says written out.
inline std::string written_out(std::string_view source) {
  using fragments_detail::replace_all;
  return replace_all(replace_all(std::string(source), "\xE2\x9F\xA6", ""), "\xE2\x9F\xA7", "");
}

}  // namespace zarvo::testing
