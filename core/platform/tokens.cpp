/*
 * Builds token trees and turns them into text. The factories fill in a token of one kind and leave
 * the fields it has no use for at their defaults, and the two `append` overloads join streams by
 * copy or by move. Plain and debug output share the recursive `render`, so they differ only in the
 * span marks and in how joint punctuation is spaced.
 */
#include "platform/tokens.hpp"

namespace zarvo::tokens {

Token Token::ident(std::string_view text, SpanId span) {
  Token t;
  t.kind = Kind::Ident;
  t.text = text;
  t.span = span;
  return t;
}

Token Token::punct(char c, Spacing spacing, SpanId span) {
  Token t;
  t.kind = Kind::Punct;
  t.spacing = spacing;
  t.text = std::string(1, c);
  t.span = span;
  return t;
}

Token Token::literal(std::string_view text, SpanId span) {
  Token t;
  t.kind = Kind::Literal;
  t.text = text;
  t.span = span;
  return t;
}

Token Token::group(Delimiter delimiter, TokenStream stream, SpanId span) {
  Token t;
  t.kind = Kind::Group;
  t.delimiter = delimiter;
  t.stream = std::move(stream);
  // One id serves the group and both its delimiters.
  t.span = t.open = t.close = span;
  return t;
}

// The result is a view into the characters of `ident` and must not outlive them. `r#type` gives
// `type`; a bare `r#` stays as it is.
std::string_view unraw(std::string_view ident) {
  if (ident.size() > 2 && ident[0] == 'r' && ident[1] == '#') return ident.substr(2);
  return ident;
}

void append(TokenStream& to, const TokenStream& from) { to.insert(to.end(), from.begin(), from.end()); }

void append(TokenStream& to, TokenStream&& from) {
  // With nothing to keep in `to`, the whole vector is taken over instead of moving token by token.
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

namespace {

const char* opener(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return "(";
    case Delimiter::Bracket: return "[";
    case Delimiter::Brace: return "{";
    case Delimiter::None: return "\xE2\x9F\xA6";  // an invisible group shows as ⟦ ⟧
  }
  return "";
}

const char* closer(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return ")";
    case Delimiter::Bracket: return "]";
    case Delimiter::Brace: return "}";
    case Delimiter::None: return "\xE2\x9F\xA7";
  }
  return "";
}

void render(const TokenStream& stream, bool with_spans, std::string& out) {
  bool glue = true;  // no blank before the first token, nor after a joint punct
  for (const Token& t : stream) {
    if (!glue) out += ' ';
    glue = false;
    auto span_suffix = [&](SpanId id) {
      if (!with_spans) return;
      out += '@';
      out += id == call_site_id    ? std::string("cs")
             : id == mixed_site_id ? std::string("ms")
                                   : std::to_string(id);
    };
    switch (t.kind) {
      case Kind::Ident:
      case Kind::Literal:
        out += t.text;
        span_suffix(t.span);
        break;
      case Kind::Punct:
        out += t.text;
        span_suffix(t.span);
        // A joint `:` before another gives `::` in plain output, but `:@5 :@6` with spans.
        glue = t.joint() && !with_spans;
        break;
      case Kind::Group:
        out += opener(t.delimiter);
        span_suffix(t.span);
        // The nested call starts glued, so the blanks inside the delimiters come from here; an
        // empty group stays `()`.
        if (!t.stream.empty()) {
          out += ' ';
          render(t.stream, with_spans, out);
          out += ' ';
        }
        out += closer(t.delimiter);
        break;
    }
  }
}

}  // namespace

std::string to_string(const TokenStream& stream) {
  std::string out;
  render(stream, false, out);
  return out;
}

std::string to_debug_string(const TokenStream& stream) {
  std::string out;
  render(stream, true, out);
  return out;
}

}  // namespace zarvo::tokens
