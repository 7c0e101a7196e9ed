#include "platform/lexer.hpp"

#include <stdexcept>

#include "platform/keywords.hpp"
#include "platform/unicode.hpp"

namespace zarvo::lexer {

using tokens::Delimiter;
using tokens::Spacing;
using tokens::SpanId;
using tokens::Token;
using tokens::TokenStream;

namespace {

bool is_punct_char(char c) {
  switch (c) {
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '&':
    case '|':
    case '@':
    case '.':
    case ',':
    case ';':
    case ':':
    case '#':
    case '$':
    case '?':
    case '\'': return true;
    default: return false;
  }
}

bool is_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

// Spans are handed out in input order; a group takes three.
class Numbering {
 public:
  // When numbering is on, `fixed` is ignored and ids count up from 0; otherwise next() repeats
  // `fixed`.
  Numbering(bool numbered, SpanId fixed) : numbered_(numbered), fixed_(fixed) {}
  SpanId next() { return numbered_ ? next_++ : fixed_; }

 private:
  bool numbered_;
  SpanId fixed_;
  SpanId next_ = 0;
};

class Lexer {
 public:
  Lexer(std::string_view src, Numbering numbering) : src_(src), spans_(numbering) {}

  std::variant<TokenStream, LexError> run() {
    // A byte order mark at the very start is skipped, so error offsets still count its three
    // bytes.
    if (src_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    // One unclosed group: the tokens read so far inside it, the character that must close it, and
    // the place of its token in the stream one level below.
    struct Open {
      TokenStream stream;
      char closer;
      std::size_t group_index;
    };
    std::vector<Open> stack;
    // The bottom entry is the top-level stream. It has no closer, and a stack size of 1 means that
    // no group is open.
    stack.push_back({{}, 0, 0});
    while (true) {
      if (!skip_trivia()) return LexError{pos_};
      TokenStream& out = stack.back().stream;
      if (pending_doc_) {
        emit_doc(out);
        continue;
      }
      if (pos_ >= src_.size()) break;
      char c = src_[pos_];
      if (c == '(' || c == '[' || c == '{') {
        // The stack holds the bottom entry plus one per open group, so exactly max_group_depth
        // nested groups are accepted and the next one is refused.
        if (stack.size() > tokens::max_group_depth) return LexError{pos_};
        Delimiter d = c == '(' ? Delimiter::Parenthesis : c == '[' ? Delimiter::Bracket : Delimiter::Brace;
        Token g = Token::group(d, {});
        // The three ids are taken at the opening bracket, before the contents, so tokens inside
        // get higher numbers than their group.
        g.span = spans_.next();
        g.open = spans_.next();
        g.close = spans_.next();
        out.push_back(std::move(g));
        // Growing the stack may move its entries and leave `out` dangling. The index is therefore
        // computed before the push, and the loop fetches `out` afresh on its next round.
        stack.push_back({{}, c == '(' ? ')' : c == '[' ? ']' : '}', out.size() - 1});
        ++pos_;
        continue;
      }
      if (c == ')' || c == ']' || c == '}') {
        // A closer with no group open, or one of the wrong kind as in "(]", is an error at the
        // closer.
        if (stack.size() == 1 || stack.back().closer != c) return LexError{pos_};
        // The entry is moved out before the pop destroys it; after the pop, back() is the parent
        // that holds the group token.
        Open done = std::move(stack.back());
        stack.pop_back();
        stack.back().stream[done.group_index].stream = std::move(done.stream);
        ++pos_;
        continue;
      }
      if (!token(out)) return LexError{pos_};
    }
    // The text ended inside a group, so the error offset is the end of the input.
    if (stack.size() != 1) return LexError{pos_};
    return std::move(stack.back().stream);
  }

 private:
  // Reading past the end gives '\0', which lets the scanning steps look ahead without a bounds
  // check.
  char at(std::size_t i) const { return i < src_.size() ? src_[i] : '\0'; }

  bool starts_with(std::string_view s) const { return src_.substr(pos_, s.size()) == s; }

  // The byte length of the identifier character at `p`, or 0. Beyond ASCII,
  // the letters, digits and marks the compiler takes there count, so text
  // such as a `bound` value never yields an identifier the compiler refuses.
  std::size_t ident_char(std::size_t p, bool start) const {
    if (p >= src_.size()) return 0;
    unsigned char c = static_cast<unsigned char>(src_[p]);
    if (c < 0x80) return (c == '_' || (c | 0x20u) - 'a' < 26u || (!start && is_digit(c))) ? 1 : 0;
    std::size_t next = p;
    char32_t ch = unicode::decode_next(src_, next);
    if (ch == unicode::replacement_character) return 0;
    if (!(start ? unicode::is_ident_start(ch) : unicode::is_ident_continue(ch))) return 0;
    return next - p;
  }

  void skip_ident_chars() {
    while (std::size_t width = ident_char(pos_, false)) pos_ += width;
  }

  // Skips whitespace and plain comments; stops at a doc comment, leaving its
  // text in `pending_doc_`. False on an unterminated block comment.
  bool skip_trivia() {
    while (pos_ < src_.size()) {
      unsigned char c = src_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        ++pos_;
      } else if (starts_with("\xC2\x85")) {
        pos_ += 2;
      } else if (starts_with("\xE2\x80\x8E") || starts_with("\xE2\x80\x8F") || starts_with("\xE2\x80\xA8") ||
                 starts_with("\xE2\x80\xA9")) {
        pos_ += 3;
      } else if (starts_with("//")) {
        std::size_t end = src_.find('\n', pos_);
        if (end == std::string_view::npos) end = src_.size();
        std::string_view body = src_.substr(pos_ + 2, end - pos_ - 2);
        bool outer = !body.empty() && body[0] == '/' && (body.size() == 1 || body[1] != '/');
        bool inner = !body.empty() && body[0] == '!';
        pos_ = end;
        if (outer || inner) {
          std::string_view text = body.substr(1);
          if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
          pending_doc_ = true;
          doc_inner_ = inner;
          doc_text_ = text;
          return true;
        }
      } else if (starts_with("/*")) {
        std::size_t start = pos_;
        int depth = 0;
        while (pos_ < src_.size()) {
          if (starts_with("/*")) {
            ++depth;
            pos_ += 2;
          } else if (starts_with("*/")) {
            pos_ += 2;
            if (--depth == 0) break;
          } else {
            ++pos_;
          }
        }
        if (depth != 0) {
          pos_ = start;
          return false;
        }
        std::string_view whole = src_.substr(start, pos_ - start);
        std::string_view body = whole.substr(2, whole.size() - 4);
        bool outer =
            body.size() >= 1 && body[0] == '*' && !(body.size() >= 2 && body[1] == '*') && whole.size() > 4;
        bool inner = !body.empty() && body[0] == '!';
        if ((outer && whole != "/**/") || inner) {
          pending_doc_ = true;
          doc_inner_ = inner;
          doc_text_ = body.substr(1);
          return true;
        }
      } else {
        break;
      }
    }
    return true;
  }

  // `#[doc = r"…"]`, as the compiler hands a doc comment to a macro.
  void emit_doc(TokenStream& out) {
    pending_doc_ = false;
    out.push_back(Token::punct('#', Spacing::Alone, spans_.next()));
    if (doc_inner_) out.push_back(Token::punct('!', Spacing::Alone, spans_.next()));
    Token g = Token::group(Delimiter::Bracket, {});
    g.span = spans_.next();
    g.open = spans_.next();
    g.close = spans_.next();
    g.stream.push_back(Token::ident("doc", spans_.next()));
    g.stream.push_back(Token::punct('=', Spacing::Alone, spans_.next()));
    std::size_t hashes = 0, run = 0;
    bool quote_seen = false;
    for (char ch : doc_text_) {
      if (ch == '"') {
        quote_seen = true;
        run = 0;
        hashes = std::max<std::size_t>(hashes, 1);
      } else if (ch == '#' && quote_seen) {
        ++run;
        hashes = std::max(hashes, run + 1);
      } else {
        quote_seen = false;
        run = 0;
      }
    }
    std::string lit =
        "r" + std::string(hashes, '#') + "\"" + std::string(doc_text_) + "\"" + std::string(hashes, '#');
    g.stream.push_back(Token::literal(lit, spans_.next()));
    out.push_back(std::move(g));
  }

  bool token(TokenStream& out) {
    char c = src_[pos_];
    std::size_t start = pos_;
    // Prefixed literals and raw identifiers before plain identifiers.
    if (c == 'b' && at(pos_ + 1) == '\'') {
      ++pos_;
      return quoted('\'') && literal(out, start);
    }
    if (c == 'b' || c == 'c' || c == 'r') {
      std::size_t p = pos_ + 1;
      bool raw = c == 'r';
      if (!raw && at(p) == 'r') {
        raw = true;
        ++p;
      }
      if (raw && (at(p) == '"' || (at(p) == '#' && raw_string_follows(p)))) {
        pos_ = p;
        return raw_string() && literal(out, start);
      }
      if (!raw && at(p) == '"') {
        pos_ = p;
        return quoted('"') && literal(out, start);
      }
      if (c == 'r' && at(pos_ + 1) == '#' && ident_char(pos_ + 2, true)) {
        pos_ += 2;
        skip_ident_chars();
        std::string_view name = src_.substr(start + 2, pos_ - start - 2);
        if (name == "_" || keywords::is_path_segment_keyword(name)) {
          return false;
        }
        out.push_back(Token::ident(src_.substr(start, pos_ - start), spans_.next()));
        return true;
      }
    }
    if (ident_char(pos_, true)) {
      skip_ident_chars();
      out.push_back(Token::ident(src_.substr(start, pos_ - start), spans_.next()));
      return true;
    }
    if (is_digit(c)) {
      number();
      return literal(out, start);
    }
    if (c == '"') {
      if (!quoted('"')) return false;
      return literal(out, start);
    }
    if (c == '\'') return quote_or_lifetime(out);
    if (is_punct_char(c)) {
      ++pos_;
      out.push_back(Token::punct(c, joint_follows() ? Spacing::Joint : Spacing::Alone, spans_.next()));
      return true;
    }
    return false;
  }

  // A punctuation mark is joint when another one follows at once; an
  // apostrophe that starts a lifetime or a comment does not count.
  bool joint_follows() const {
    // In "+=" the plus is joint; in "+ =" it is alone.
    char n = at(pos_);
    if (!is_punct_char(n) || n == '\'') return false;
    if (n == '/' && (at(pos_ + 1) == '/' || at(pos_ + 1) == '*')) return false;
    return true;
  }

  bool raw_string_follows(std::size_t p) const {
    while (at(p) == '#') ++p;
    return at(p) == '"';
  }

  // At `#`* `"`: finds the matching close and any suffix.
  bool raw_string() {
    std::size_t hashes = 0;
    while (at(pos_) == '#') {
      ++hashes;
      ++pos_;
    }
    if (at(pos_) != '"') return false;
    ++pos_;
    std::string closing = "\"" + std::string(hashes, '#');
    // The first quote followed by enough hashes closes the literal, so in r##"a"#b"## the inner "#
    // is passed over.
    std::size_t end = src_.find(closing, pos_);
    if (end == std::string_view::npos) return false;
    pos_ = end + closing.size();
    suffix();
    return true;
  }

  // At the opening quote of a quoted literal; escapes are skipped whole.
  bool quoted(char q) {
    ++pos_;
    std::size_t chars = 0;
    while (pos_ < src_.size() && src_[pos_] != q) {
      // A backslash takes the next character with it, so an escaped quote does not end the
      // literal. If the text ends there, pos_ lands at or past the end and the check below fails.
      if (src_[pos_] == '\\') ++pos_;
      ++pos_;
      ++chars;
    }
    if (pos_ >= src_.size()) return false;
    // An empty character or byte literal is refused, while an empty string is fine.
    if (q == '\'' && chars == 0) return false;
    ++pos_;
    suffix();
    return true;
  }

  // Letters directly after a literal belong to it, so 1u8 stays one token.
  void suffix() {
    if (ident_char(pos_, true)) {
      skip_ident_chars();
    }
  }

  void number() {
    bool decimal = true;
    if (src_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'o' || at(pos_ + 1) == 'b')) {
      decimal = false;
      bool hex = at(pos_ + 1) == 'x';
      pos_ += 2;
      while (pos_ < src_.size() && (is_digit(src_[pos_]) || src_[pos_] == '_' ||
                                    (hex && ((static_cast<unsigned char>(src_[pos_]) | 0x20u) - 'a' < 6u)))) {
        ++pos_;
      }
    } else {
      digits();
    }
    if (decimal) {
      // `1.5`, and `1.` unless a method, field or range follows.
      if (at(pos_) == '.' && at(pos_ + 1) != '.' && !ident_char(pos_ + 1, true)) {
        ++pos_;
        if (is_digit(at(pos_))) digits();
      }
      char e = at(pos_);
      if (e == 'e' || e == 'E') {
        std::size_t p = pos_ + 1;
        if (at(p) == '+' || at(p) == '-') ++p;
        while (at(p) == '_') ++p;
        if (is_digit(at(p))) {
          pos_ = p;
          digits();
        }
      }
    }
    suffix();
  }

  void digits() {
    while (pos_ < src_.size() && (is_digit(src_[pos_]) || src_[pos_] == '_')) ++pos_;
  }

  bool quote_or_lifetime(TokenStream& out) {
    std::size_t start = pos_;
    char n = at(pos_ + 1);
    if (n == '\\') {
      if (!quoted('\'')) return false;
      return literal(out, start);
    }
    // One character, then a quote: a character literal.
    std::size_t width = 1;
    // The lead byte of a UTF-8 sequence gives its length: 0xC3 gives width 2, so the closing quote
    // is expected three bytes after the opening one.
    unsigned char lead = static_cast<unsigned char>(n);
    if (lead >= 0xF0) width = 4;
    else if (lead >= 0xE0) width = 3;
    else if (lead >= 0xC0) width = 2;
    // This must come before the lifetime test: 'a' and 'a start alike, and only the quote after
    // the character tells them apart.
    if (n != '\0' && at(pos_ + 1 + width) == '\'') {
      pos_ += 2 + width;
      suffix();
      return literal(out, start);
    }
    if (ident_char(pos_ + 1, true)) {
      ++pos_;
      // A lifetime becomes two tokens with a span each; Joint ties the apostrophe to the name.
      out.push_back(Token::punct('\'', Spacing::Joint, spans_.next()));
      std::size_t name = pos_;
      if (at(pos_) == 'r' && at(pos_ + 1) == '#') pos_ += 2;
      skip_ident_chars();
      out.push_back(Token::ident(src_.substr(name, pos_ - name), spans_.next()));
      return true;
    }
    return false;
  }

  // Emits the text from `start` to pos_, prefix and suffix included. It returns true so that
  // callers can chain it after a scan that may fail.
  bool literal(TokenStream& out, std::size_t start) {
    out.push_back(Token::literal(src_.substr(start, pos_ - start), spans_.next()));
    return true;
  }

  std::string_view src_;
  Numbering spans_;
  std::size_t pos_ = 0;
  bool pending_doc_ = false;
  bool doc_inner_ = false;
  // A view into src_, read by emit_doc while pending_doc_ is set.
  std::string_view doc_text_;
};

}  // namespace

std::variant<TokenStream, LexError> lex(std::string_view source, SpanId span) {
  return Lexer(source, Numbering(false, span)).run();
}

TokenStream lex_valid(std::string_view source, bool number_spans) {
  auto result = Lexer(source, Numbering(number_spans, tokens::call_site_id)).run();
  if (auto* error = std::get_if<LexError>(&result)) {
    throw std::invalid_argument("text does not lex at offset " + std::to_string(error->offset));
  }
  return std::move(std::get<TokenStream>(result));
}

bool is_identifier(std::string_view text) {
  auto result = lex(text);
  auto* stream = std::get_if<TokenStream>(&result);
  // Comparing the text rejects input with blanks or comments around the name: " a" lexes to one
  // identifier, but its text is "a".
  return stream && stream->size() == 1 && (*stream)[0].is_ident() && (*stream)[0].text == text;
}

std::string with_identifier_start(std::string name) {
  if (!is_identifier(name) && is_identifier("_" + name)) name.insert(0, 1, '_');
  return name;
}

}  // namespace zarvo::lexer
