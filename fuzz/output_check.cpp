/*
 * Checks that a derive's output can cross the bridge: its tokens must be ones the compiler's
 * constructors accept, and both output encodings must decode to the same stream. check_expansion
 * first walks the tokens, then sends the stream through the wire encoders, back through
 * OutputReader, and into same_output. The span count passed along is the input's, as count_spans
 * gives it, and bounds the ids that may appear. Decoding hands a problem back as text, while the
 * checks end the process through `fail`.
 */
#include "output_check.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <variant>

#include "platform/lexer.hpp"
#include "platform/literal.hpp"
#include "platform/unicode.hpp"
#include "platform/wire.hpp"

namespace zarvo::fuzz {

using tokens::Delimiter;
using tokens::Kind;
using tokens::Spacing;
using tokens::Token;
using tokens::TokenStream;

namespace {

// Where `fail` writes: a copy of standard error taken at start-up, since the
// targets close standard error itself to keep the derives' warnings quiet.
int fuzz_report_fd() {
  static const int fd = dup(STDERR_FILENO);
  return fd;
}
// Forces the copy during static initialisation; left to the first failure, it would duplicate a
// descriptor that may already be closed.
[[maybe_unused]] const int fuzz_report_fd_at_start = fuzz_report_fd();

// Reads records until the end or the first problem. `pos_` never passes `len_`, which the
// subtraction in `need` relies on. After a problem the stream holds only what was read so far.
class OutputReader {
 public:
  OutputReader(const std::uint8_t* data, std::size_t len, std::size_t spans, bool lex_text)
      : data_(data), len_(len), spans_(spans), lex_text_(lex_text) {}

  DecodedOutput read() {
    DecodedOutput result;
    // The enclosing streams, outermost first. A parent gets no new tokens until its group is
    // closed, so the pointers to the streams inside it stay valid.
    std::vector<TokenStream*> open;
    TokenStream* current = &result.stream;
    while (pos_ < len_ && problem_.empty()) {
      const std::uint8_t tag = data_[pos_++];
      switch (tag) {
        case wire::IdentTag:
        case wire::LiteralTag: {
          const tokens::SpanId span = span_id();
          const std::string text = str();
          // This break leaves only the switch; the loop condition then sees the problem and stops.
          if (!problem_.empty()) break;
          current->push_back(tag == wire::IdentTag ? Token::ident(text, span) : Token::literal(text, span));
          break;
        }
        case wire::PunctTag: {
          const tokens::SpanId span = span_id();
          if (!need(2)) break;
          const char c = static_cast<char>(data_[pos_]);
          const std::uint8_t spacing = data_[pos_ + 1];
          pos_ += 2;
          if (spacing > 1) problem_ = "punct record with spacing " + std::to_string(spacing);
          current->push_back(Token::punct(c, spacing ? Spacing::Joint : Spacing::Alone, span));
          break;
        }
        case wire::GroupTag: {
          const tokens::SpanId span = span_id();
          if (!need(1)) break;
          const std::uint8_t delimiter = data_[pos_++];
          if (delimiter > 3) {
            problem_ = "group record with delimiter " + std::to_string(delimiter);
            break;
          }
          current->push_back(Token::group(static_cast<Delimiter>(delimiter), {}, span));
          open.push_back(current);
          current = &current->back().stream;
          break;
        }
        case wire::EndTag:
          // The bridge stops reading here, dropping whatever follows.
          if (open.empty()) {
            problem_ = "end record outside any group";
            break;
          }
          current = open.back();
          open.pop_back();
          break;
        case wire::TextsTag: {
          // The texts end the buffer; the bridge lexes them once and takes
          // its runs, each a parenthesised group, by index.
          if (pos_ != 1) {
            // The tag byte has just been read, so `pos_` is 1 exactly when this record opens the
            // buffer.
            problem_ = "texts record after the first record";
            break;
          }
          std::uint32_t n;
          if (!u32(n) || !need(n)) break;
          // Cuts the texts off the end, so that the loop stops before them. Four call-site
          // identifiers a b c d encode to 20 bytes: 5 for this record, 5 for the text record and
          // 10 for "(a b c d )". The text starts at 20 - 10 = 10, and `len_` becomes 10.
          const std::string text(reinterpret_cast<const char*>(data_ + len_ - n), n);
          len_ -= n;
          if (!lex_text_) break;
          auto lexed = lexer::lex(text);
          if (auto* error = std::get_if<lexer::LexError>(&lexed)) {
            problem_ = "texts do not lex at byte " + std::to_string(error->offset) + ": " + text;
            break;
          }
          texts_ = std::move(std::get<TokenStream>(lexed));
          for (const Token& run : texts_) {
            if (!run.is_group(Delimiter::Parenthesis)) problem_ = "texts hold more than parenthesised runs";
          }
          break;
        }
        case wire::TextTag: {
          std::uint32_t index;
          // Without lexing there are no runs to look up, so a text record is only read past and
          // adds no tokens.
          if (!u32(index) || !lex_text_) break;
          if (index >= texts_.size()) {
            problem_ =
                "text record names run " + std::to_string(index) + " of " + std::to_string(texts_.size());
            break;
          }
          // Only the tokens inside the parentheses are added; the parentheses themselves just
          // separate the runs. Several records may name the same index.
          tokens::append(*current, texts_[index].stream);
          break;
        }
        default: problem_ = "unknown record tag " + std::to_string(tag);
      }
    }
    if (problem_.empty() && !open.empty()) problem_ = "output ends inside a group";
    result.problem = std::move(problem_);
    return result;
  }

 private:
  bool need(std::size_t n) {
    if (len_ - pos_ >= n) return true;
    // Keeps an earlier problem, since that one is the cause.
    if (problem_.empty()) problem_ = "output ends inside a record";
    return false;
  }

  // A four-byte length, index or span id, in the host order the encoder uses.
  bool u32(std::uint32_t& out) {
    if (!need(4)) return false;
    std::memcpy(&out, data_ + pos_, 4);
    pos_ += 4;
    return true;
  }

  tokens::SpanId span_id() {
    tokens::SpanId id;
    // The call site is only a placeholder here: `need` has already recorded the problem.
    if (!u32(id)) return tokens::call_site_id;
    if (id != tokens::call_site_id && id != tokens::mixed_site_id && id >= spans_) {
      problem_ =
          "span id " + std::to_string(id) + " names no input span (input has " + std::to_string(spans_) + ")";
    }
    return id;
  }

  std::string str() {
    std::uint32_t n;
    if (!u32(n) || !need(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  const std::uint8_t* data_;
  std::size_t len_;
  std::size_t spans_;
  bool lex_text_;
  std::size_t pos_ = 0;
  std::string problem_;
  TokenStream texts_;
};

// A punct counts as joint only before another punct, or as the apostrophe
// of a lifetime: that is all the compiler's lexer can tell from text.
bool effectively_joint(const TokenStream& stream, std::size_t i) {
  const Token& t = stream[i];
  // The last punct of a stream counts as not joint, since write_tokens may put it at the end of a
  // text run, where nothing follows to show its jointness.
  if (!t.is_punct() || !t.joint() || i + 1 == stream.size()) return false;
  const Token& next = stream[i + 1];
  return next.is_punct() || (t.is_punct('\'') && next.is_ident());
}

// A negative number literal, as the compiler's literal constructors make it,
// is spelled as text that lexes into a minus and the number; the two parse
// alike, so both sides are compared in the split form.
TokenStream split_negative_literals(const TokenStream& stream) {
  TokenStream out;
  out.reserve(stream.size());
  for (const Token& t : stream) {
    // The literal "-5" becomes the punct `-` and the literal "5", both with the literal's span.
    // The size test keeps a lone "-" whole.
    if (t.is_literal() && t.text.size() > 1 && t.text[0] == '-') {
      out.push_back(Token::punct('-', Spacing::Alone, t.span));
      out.push_back(Token::literal(t.text.substr(1), t.span));
    } else if (t.is_group()) {
      Token group = Token::group(t.delimiter, split_negative_literals(t.stream), t.span);
      out.push_back(std::move(group));
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// Compares what the output encoding carries: kinds, texts, delimiters, the
// one span of each token, and jointness as the compiler would see it.
bool same_output(const TokenStream& a, const TokenStream& b) {
  // With equal sizes, the index below is valid in both streams.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Token& x = a[i];
    const Token& y = b[i];
    if (x.kind != y.kind || x.span != y.span) return false;
    switch (x.kind) {
      case Kind::Ident:
      case Kind::Literal:
        if (x.text != y.text) return false;
        break;
      case Kind::Punct:
        // Jointness depends on the following token, so it is worked out within each stream rather
        // than read from the two tokens.
        if (x.text != y.text || effectively_joint(a, i) != effectively_joint(b, i)) return false;
        break;
      case Kind::Group:
        if (x.delimiter != y.delimiter || !same_output(x.stream, y.stream)) return false;
        break;
    }
  }
  return true;
}

// Takes the name without its `r#` and is true for those that cannot be raw: `r#self` is refused.
bool fuzz_is_raw_keyword(std::string_view name) {
  return name == "_" || name == "self" || name == "Self" || name == "super" || name == "crate";
}

// Ident::new, Ident::new_raw, Punct::new and Literal::from_str on the Rust
// side: the first three panic on what they refuse.
std::string compiler_refuses(const Token& t) {
  switch (t.kind) {
    case Kind::Ident:
      if (!is_utf8(t.text) || !lexer::is_identifier(t.text)) return "not an identifier";
      if (t.text.starts_with("r#") && fuzz_is_raw_keyword(t.text.substr(2))) return "cannot be raw";
      return {};
    case Kind::Punct: {
      static constexpr std::string_view marks = "=<>!~+-*/%^&|@.,;:#$?'";
      if (t.text.size() != 1 || marks.find(t.text[0]) == std::string_view::npos) {
        return "not a punctuation mark";
      }
      return {};
    }
    case Kind::Literal: {
      if (!is_utf8(t.text)) return "literal is not UTF-8";
      auto lexed = lexer::lex(t.text);
      auto* stream = std::get_if<TokenStream>(&lexed);
      if (!stream) return "literal does not lex";
      // Comparing the text as well refuses a literal with anything around it, such as a leading
      // space, which lexing would drop.
      if (stream->size() == 1 && (*stream)[0].is_literal() && (*stream)[0].text == t.text) return {};
      // A negative number lexes into two tokens, so "-5" is accepted here, while a minus before a
      // string literal is not.
      if (stream->size() == 2 && (*stream)[0].is_punct('-') && (*stream)[1].is_literal()) {
        auto kind = literal::kind_of((*stream)[1].text);
        if (kind == literal::Kind::Int || kind == literal::Kind::Float) return {};
      }
      return "not one literal";
    }
    case Kind::Group: return {};
  }
  return {};
}

void check_tokens(const TokenStream& stream, std::size_t spans) {
  for (const Token& t : stream) {
    if (t.span != tokens::call_site_id && t.span != tokens::mixed_site_id && t.span >= spans) {
      fail("output token " + t.text + " carries span id " + std::to_string(t.span) + " of " +
           std::to_string(spans));
    }
    if (std::string why = compiler_refuses(t); !why.empty()) fail("output token `" + t.text + "`: " + why);
    if (t.is_group()) check_tokens(t.stream, spans);
  }
}

// Decodes the bytes and compares them with the tokens they were made from. `encoding` only names
// the encoder in the failure message.
void check_reads_back(const std::vector<std::uint8_t>& bytes, const TokenStream& output, std::size_t spans,
                      std::string_view encoding) {
  DecodedOutput decoded = decode_output(bytes.data(), bytes.size(), spans);
  if (!decoded.problem.empty()) fail(std::string(encoding) + ": " + decoded.problem);
  if (!same_output(split_negative_literals(decoded.stream), split_negative_literals(output))) {
    fail(std::string(encoding) + " reads back differently:\n  wrote " + tokens::to_debug_string(output) +
         "\n  read  " + tokens::to_debug_string(decoded.stream));
  }
}

}  // namespace

void fail(std::string_view what) {
  std::string message = "fuzz check failed: ";
  message += what;
  message += '\n';
  // Written straight to the descriptor, since abort does not flush buffered streams. The result is
  // ignored because the process ends either way, and libFuzzer takes the abort as a crash.
  [[maybe_unused]] auto written = write(fuzz_report_fd(), message.data(), message.size());
  std::abort();
}

// Must count as decode_input numbers: three ids for a group, one for any other token. For `a (b)`
// that is 1 + 3 + 1 = 5, so the valid ids are 0 to 4. The explicit list keeps deep nesting off the
// call stack, and its order does not affect the sum.
std::size_t count_spans(const TokenStream& stream) {
  std::size_t count = 0;
  std::vector<const TokenStream*> pending{&stream};
  while (!pending.empty()) {
    const TokenStream* s = pending.back();
    pending.pop_back();
    for (const Token& t : *s) {
      if (t.is_group()) {
        count += 3;
        pending.push_back(&t.stream);
      } else {
        ++count;
      }
    }
  }
  return count;
}

bool is_utf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    // The decoder gives the replacement character for malformed bytes, but the text may also hold
    // that character itself. Only its own three-byte encoding is let through.
    if (unicode::decode_next(text, pos) == unicode::replacement_character &&
        text.substr(start, pos - start) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

DecodedOutput decode_output(const std::uint8_t* data, std::size_t len, std::size_t spans, bool lex_text) {
  return OutputReader(data, len, spans, lex_text).read();
}

void check_expansion(const TokenStream& output, std::size_t spans) {
  if (output.empty()) fail("a derive gave no tokens at all");
  // Runs before the encodings, so that a bad token is reported as such and not as a difference
  // after decoding.
  check_tokens(output, spans);
  check_reads_back(wire::encode_output(output), output, spans, "output with text records");
  check_reads_back(wire::encode_output_tokens(output), output, spans, "output token by token");
}

}  // namespace zarvo::fuzz
