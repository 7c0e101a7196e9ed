// Token model shared by every stage: the tree of tokens that crosses the
// bridge, with spans that refer back to the compiler's own span values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::tokens {

// A span id indexes the span table that the Rust side keeps for one call.
// Two ids stand for spans the compiler makes itself: the call site, and the
// mixed site, which resolves local names apart from every name the user wrote
// (so a binding the generated code invents can neither hide nor be hidden by
// one of the user's) and everything else as the call site does.
using SpanId = std::uint32_t;
inline constexpr SpanId call_site_id = 0xFFFFFFFFu;
inline constexpr SpanId mixed_site_id = 0xFFFFFFFEu;

// Groups nested deeper than this are refused wherever tokens are built, so
// that walking a tree (destroying it included) stays within the stack.
inline constexpr std::size_t max_group_depth = 20000;

// A region of input: its first and last token. Output tokens carry one id;
// only compile errors use both ends.
struct Span {
  SpanId first = call_site_id;
  SpanId last = call_site_id;

  static constexpr Span call_site() { return {}; }
  static constexpr Span at(SpanId id) { return {id, id}; }
  static constexpr Span join(Span a, Span b) { return {a.first, b.last}; }
  constexpr bool is_call_site() const { return first == call_site_id; }
  friend constexpr bool operator==(Span, Span) = default;
};

enum class Kind : std::uint8_t { Ident, Punct, Literal, Group };
// The values are the wire's delimiter bytes (PARENTHESIS ... NONE in
// src/bridge.rs).
enum class Delimiter : std::uint8_t { Parenthesis, Bracket, Brace, None };
enum class Spacing : std::uint8_t { Alone, Joint };

struct Token;
using TokenStream = std::vector<Token>;

// One token tree. `text` is the identifier (with "r#" for a raw one), the
// literal as written, or the punctuation character.
struct Token {
  Kind kind = Kind::Punct;
  Spacing spacing = Spacing::Alone;       // Punct only
  Delimiter delimiter = Delimiter::None;  // Group only
  SpanId span = call_site_id;             // Group: its whole span
  SpanId open = call_site_id;             // Group only
  SpanId close = call_site_id;            // Group only
  std::string text;
  TokenStream stream;  // Group only

  static Token ident(std::string_view text, SpanId span = call_site_id);
  static Token punct(char c, Spacing spacing, SpanId span = call_site_id);
  static Token literal(std::string_view text, SpanId span = call_site_id);
  static Token group(Delimiter delimiter, TokenStream stream, SpanId span = call_site_id);

  bool is_ident() const { return kind == Kind::Ident; }
  bool is_ident(std::string_view t) const { return kind == Kind::Ident && text == t; }
  bool is_punct() const { return kind == Kind::Punct; }
  bool is_punct(char c) const { return kind == Kind::Punct && text[0] == c; }
  bool is_literal() const { return kind == Kind::Literal; }
  bool is_group() const { return kind == Kind::Group; }
  bool is_group(Delimiter d) const { return kind == Kind::Group && delimiter == d; }
  char punct_char() const { return text[0]; }
  bool joint() const { return spacing == Spacing::Joint; }

  // The span an error about this token starts and ends at.
  SpanId first_span() const { return kind == Kind::Group ? open : span; }
  SpanId last_span() const { return kind == Kind::Group ? close : span; }
  Span whole_span() const { return {first_span(), last_span()}; }

  // Structural equality, spans included; used by tests and the goldens.
  friend bool operator==(const Token&, const Token&) = default;
};

// The token that invisible groups of one token each stand for, as a macro
// fragment arrives (`⟦"C"⟧`, `⟦⟦'a⟧⟧` seen through to the group of two);
// `t` itself when it is no such group.
inline const Token& look_through_invisible(const Token& t) {
  const Token* inner = &t;
  while (inner->is_group(Delimiter::None) && inner->stream.size() == 1) inner = &inner->stream.front();
  return *inner;
}

// The identifier's text without a leading "r#".
std::string_view unraw(std::string_view ident);

// Appends every token of `from` to `to`.
void append(TokenStream& to, const TokenStream& from);
void append(TokenStream& to, TokenStream&& from);

// Readable rendering for test failures and goldens: tokens separated by one
// blank, joint punctuation glued to its successor, spans not shown.
std::string to_string(const TokenStream& stream);

// The same rendering with every span id attached, as `text@id` (`@cs` for the
// call site, `@ms` for the mixed site).
std::string to_debug_string(const TokenStream& stream);

}  // namespace zarvo::tokens
