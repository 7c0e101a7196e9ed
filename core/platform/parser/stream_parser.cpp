/*
 * Implements the cursor on which the grammar is built. The peek family looks ahead without moving
 * and answers null, false, zero or empty past the end of the level; the expect and eat families
 * move only after a match. Failures are thrown with the span of the current token, so a caller
 * must fail before it steps past the token at fault.
 */
#include "platform/parser/stream_parser.hpp"

#include <algorithm>
#include <iterator>

#include "platform/keywords.hpp"

namespace zarvo::parser {

using tokens::Delimiter;
using tokens::Span;
using tokens::Token;

StreamParser::StreamParser(const tokens::TokenStream& stream)
    : pos_(stream.data()), end_(stream.data() + stream.size()) {
  // Running out of tokens is reported at the last token, or at the macro call when there is none.
  end_span_ = stream.empty() ? Span::call_site() : Span::at(stream.back().last_span());
}

const Token* StreamParser::peek(std::size_t n) const {
  // Compares counts, so no pointer beyond the end is formed. With three tokens left, n = 2 gives
  // the last one and n = 3 gives null.
  return static_cast<std::size_t>(end_ - pos_) > n ? pos_ + n : nullptr;
}

bool StreamParser::peek_punct(char c, std::size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->is_punct(c);
}

bool StreamParser::peek_ident(std::string_view text, std::size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->is_ident(text);
}

bool StreamParser::peek_group(Delimiter d, std::size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->is_group(d);
}

std::size_t StreamParser::lifetime_length(std::size_t n) const {
  const Token* t = peek(n);
  if (t == nullptr) return 0;
  if (t->is_punct('\'')) {
    const Token* name = peek(n + 1);
    // The apostrophe must be joint with the name; otherwise the two are not a lifetime.
    return t->joint() && name != nullptr && name->is_ident() ? 2 : 0;
  }
  // ⟦'a⟧, or nested deeper in invisible groups: one token.
  const Token& inner = tokens::look_through_invisible(*t);
  if (!inner.is_group(Delimiter::None) || inner.stream.size() != 2) return 0;
  const Token& quote = inner.stream[0];
  return quote.is_punct('\'') && quote.joint() && inner.stream[1].is_ident() ? 1 : 0;
}

std::string_view StreamParser::operator_at(std::size_t n) const {
  const Token* first = peek(n);
  if (first == nullptr || !first->is_punct()) return {};
  char chain[3] = {first->punct_char(), 0, 0};
  std::size_t length = 1;
  // t is the last character taken, and its joint mark decides whether the next belongs to the same
  // operator. `<`, `<`, `=` with the first two joint gives a chain of three.
  for (const Token* t = first; length < 3 && t->joint(); ++length) {
    t = peek(n + length);
    if (t == nullptr || !t->is_punct()) break;
    chain[length] = t->punct_char();
  }
  std::string_view op = keywords::longest_operator(std::string_view(chain, length));
  // The fallback views the token's own text because chain dies on return.
  return op.empty() ? std::string_view(&first->text[0], 1) : op;
}

bool StreamParser::peek_turbofish() const { return peek_op("::") && peek_punct('<', 2); }

bool StreamParser::peek_plain_ident(std::size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->is_ident() && !is_keyword(t->text);
}

// Matches a single character even inside a joined operator, which lets `>>` close two generic
// lists one `>` at a time.
const Token& StreamParser::expect_punct(char c, std::string_view what) {
  if (!peek_punct(c)) fail("expected " + std::string(what));
  return bump();
}

void StreamParser::expect_op(std::string_view op, std::string_view what) {
  if (!eat_op(op)) fail("expected " + std::string(what));
}

const Token& StreamParser::expect_ident(std::string_view text, std::string_view what) {
  if (!peek_ident(text)) fail("expected " + std::string(what));
  return bump();
}

const Token& StreamParser::expect_plain_ident() {
  if (!peek_plain_ident()) fail("expected identifier");
  return bump();
}

const Token& StreamParser::expect_group(Delimiter d, std::string_view what) {
  if (!peek_group(d)) fail("expected " + std::string(what));
  return bump();
}

bool StreamParser::eat_op(std::string_view op) {
  if (!peek_op(op)) return false;
  // Each punctuation token is one character, so the operator's length is also its token count.
  pos_ += op.size();
  return true;
}

bool StreamParser::eat_ident(std::string_view text) {
  if (!peek_ident(text)) return false;
  ++pos_;
  return true;
}

void StreamParser::expect_end() {
  if (!at_end()) fail("unexpected token");
}

void StreamParser::fail(std::string message) const {
  Span span = at_end() ? end_span_ : pos_->whole_span();
  throw Failure{{std::move(message), span}};
}

void StreamParser::fail_at(const Token& token, std::string message) const {
  throw Failure{{std::move(message), token.whole_span()}};
}

StreamParser::Nest::Nest(StreamParser& parser) : parser_(parser) {
  if (++parser_.depth_ > max_nesting) {
    // A constructor that throws never runs its destructor, so the count is taken back here.
    --parser_.depth_;
    parser_.fail("nesting too deep");
  }
}

}  // namespace zarvo::parser
