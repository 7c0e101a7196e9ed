// The quasi-quoting builder: code templates written as Rust source with
// named holes, lexed by the core's own lexer.
//
//   quote("impl From<#ir> for #enum_name { }", {{"ir", ir}, {"enum_name", ident}})
//
// `#name` splices the piece given for that name, keeping its spans; a name is
// any identifier, so holes are named for what they hold (`#krate`,
// `#type_generics`). Every token of the template itself carries the call site. `#` before anything
// but an identifier stays a `#`, so attributes can be written as they are.
// Adjacent punctuation is joined as Rust's operators are (`::`, `->`, `=>`,
// `==`, `<<`, `>>`, ...): each operator's characters are joint but its last,
// which stands alone, so `>>::` is the two operators `>>` and `::`.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/tokens.hpp"

namespace zarvo::quote {

class Hole {
 public:
  Hole(std::string_view name, const tokens::TokenStream& stream) : name_(name), stream_(&stream) {}
  Hole(std::string_view name, const tokens::Token& token) : name_(name), token_(&token) {}

  // A piece the template names once, whose tokens are moved in rather than
  // copied: for the large pieces (match arms, statements). A second use is
  // a fault of the core and throws std::logic_error.
  static Hole once(std::string_view name, tokens::TokenStream&& stream) {
    Hole hole(name, stream);
    hole.owned_ = &stream;
    return hole;
  }

  std::string_view name() const { return name_; }
  void splice_into(tokens::TokenStream& out) const;

 private:
  std::string_view name_;
  const tokens::TokenStream* stream_ = nullptr;
  const tokens::Token* token_ = nullptr;
  tokens::TokenStream* owned_ = nullptr;
  mutable bool spliced_ = false;
};

// The names that generated code binds for itself: its parameters, locals and
// closure arguments. A template identifier with one of these texts takes the
// mixed-site span, unless it follows a "." (a field or a method), so that the
// compiler keeps it apart from every name the user wrote, as it keeps apart
// the locals of a `macro_rules!` macro. The texts stay as written.
using Locals = std::span<const std::string_view>;

// A template's text. Only a string literal makes one, so the text lives as
// long as the program and its address names it: the lexed form is found by
// that address, without reading the text again.
class Template {
 public:
  template <std::size_t N>
  consteval Template(const char (&text)[N]) : text_(text, N - 1) {}
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

// Appends the template's tokens, holes filled, to `out`. A template that does
// not lex, or a hole without a piece, is a fault of the core: it throws
// std::logic_error.
void quote_into(tokens::TokenStream& out, Template templ, std::initializer_list<Hole> holes = {},
                Locals locals = {});

tokens::TokenStream quote(Template templ, std::initializer_list<Hole> holes = {}, Locals locals = {});

// One identifier or literal token with the call-site span.
tokens::Token ident(std::string_view text);
tokens::Token literal(std::string_view text);

}  // namespace zarvo::quote
