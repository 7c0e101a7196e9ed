#include "platform/wire.hpp"

#include <cstring>
#include <unordered_map>

namespace zarvo::wire {

using tokens::Delimiter;
using tokens::Kind;
using tokens::Spacing;
using tokens::SpanId;
using tokens::Token;
using tokens::TokenStream;

namespace {

class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t len) : data_(data), len_(len) {}

  // Iterative, so that deep nesting costs heap, not stack.
  std::optional<TokenStream> read() {
    std::vector<TokenStream*> open;
    TokenStream root;
    TokenStream* current = &root;
    while (pos_ < len_) {
      std::uint8_t tag = data_[pos_++];
      switch (tag) {
        case IdentTag:
        case LiteralTag: {
          std::optional<std::string> text = string();
          if (!text) return std::nullopt;
          Token t = tag == IdentTag ? Token::ident(*text, next_++) : Token::literal(*text, next_++);
          current->push_back(std::move(t));
          break;
        }
        case PunctTag: {
          if (len_ - pos_ < 2) return std::nullopt;
          char c = static_cast<char>(data_[pos_]);
          std::uint8_t spacing = data_[pos_ + 1];
          pos_ += 2;
          if (spacing > 1 || static_cast<unsigned char>(c) >= 0x80 || c <= ' ') return std::nullopt;
          current->push_back(Token::punct(c, spacing ? Spacing::Joint : Spacing::Alone, next_++));
          break;
        }
        case GroupTag: {
          if (pos_ >= len_ || data_[pos_] > 3 || open.size() >= max_depth) return std::nullopt;
          Token g = Token::group(static_cast<Delimiter>(data_[pos_++]), {});
          g.span = next_++;
          g.open = next_++;
          g.close = next_++;
          current->push_back(std::move(g));
          open.push_back(current);
          current = &current->back().stream;
          break;
        }
        case EndTag:
          if (open.empty()) return std::nullopt;
          current = open.back();
          open.pop_back();
          break;
        default: return std::nullopt;
      }
    }
    if (!open.empty()) return std::nullopt;
    return root;
  }

 private:
  std::optional<std::string> string() {
    if (len_ - pos_ < 4) return std::nullopt;
    std::uint32_t n;
    std::memcpy(&n, data_ + pos_, 4);  // little-endian on every supported host
    pos_ += 4;
    // pos_ never passes len_, so the subtraction cannot wrap, while pos_ + n might on a narrow
    // size_t. Empty text counts as malformed.
    if (len_ - pos_ < n || n == 0) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  const std::uint8_t* data_;
  std::size_t len_;
  std::size_t pos_ = 0;
  SpanId next_ = 0;
};

class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  std::string text;   // scratch for spelling a text record
  std::string texts;  // every distinct run, parenthesised, in order
  std::unordered_map<std::string, std::uint32_t> runs;

  void u8(std::uint8_t b) { bytes.push_back(b); }
  void u32(std::uint32_t v) {
    std::uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
  }
  void str(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

// Iterative like the reader: input may nest as deep as the token limit.
void write_input(const TokenStream& stream, Writer& w) {
  struct Open {
    const TokenStream* stream;
    std::size_t next;
  };
  std::vector<Open> open{{&stream, 0}};
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next == top.stream->size()) {
      open.pop_back();
      if (!open.empty()) w.u8(EndTag);
      continue;
    }
    const Token& t = (*top.stream)[top.next++];
    switch (t.kind) {
      case Kind::Ident:
        w.u8(IdentTag);
        w.str(t.text);
        break;
      case Kind::Literal:
        w.u8(LiteralTag);
        w.str(t.text);
        break;
      case Kind::Punct:
        w.u8(PunctTag);
        w.u8(static_cast<std::uint8_t>(t.punct_char()));
        w.u8(t.joint() ? 1 : 0);
        break;
      case Kind::Group:
        w.u8(GroupTag);
        w.u8(static_cast<std::uint8_t>(t.delimiter));
        open.push_back({&t.stream, 0});
        break;
    }
  }
}

void write_token(const Token& t, Writer& w, bool allow_text);

void write_tokens(const TokenStream& stream, Writer& w, bool allow_text);

// Whether a token and everything inside it carry the call site.
bool all_call_site(const Token& t) {
  // Only the token's own span is looked at, not a group's open and close ids, which an output
  // record does not carry.
  if (t.span != tokens::call_site_id) return false;
  if (t.kind == Kind::Group) {
    if (t.delimiter == Delimiter::None) return false;  // text cannot spell it
    for (const Token& inner : t.stream)
      if (!all_call_site(inner)) return false;
  }
  return true;
}

// Source text of call-site tokens, spaced so that it lexes back into the
// same tokens with the same spacing.
void spell(const Token* begin, const Token* end, std::string& out);

void spell_token(const Token& t, std::string& out) {
  switch (t.kind) {
    case Kind::Ident:
    case Kind::Literal: out += t.text; break;
    case Kind::Punct: out += t.text; break;
    case Kind::Group: {
      static const char* open = "([{";
      static const char* close = ")]}";
      auto d = static_cast<int>(t.delimiter);
      out += open[d];
      spell(t.stream.data(), t.stream.data() + t.stream.size(), out);
      out += close[d];
      break;
    }
  }
}

void spell(const Token* begin, const Token* end, std::string& out) {
  for (const Token* at = begin; at != end; ++at) {
    const Token& t = *at;
    spell_token(t, out);
    // A joint punct glues to what follows; everything else is kept apart so
    // that neither two punctuation marks nor two words run together.
    if (!(t.kind == Kind::Punct && t.joint())) out += ' ';
  }
}

constexpr std::size_t short_run_tokens = 3;

void write_tokens(const TokenStream& stream, Writer& w, bool allow_text) {
  std::size_t i = 0;
  while (i < stream.size()) {
    if (allow_text && all_call_site(stream[i])) {
      std::size_t end = i;
      while (end < stream.size() && all_call_site(stream[end])) ++end;
      // A joint punct at the end of the run would lose its jointness.
      if (stream[end - 1].kind == Kind::Punct && stream[end - 1].joint() && end < stream.size()) {
        --end;
      }
      // A short run of plain tokens costs the bridge less as records than
      // as a stream of its own, which it would have to join to its
      // neighbours.
      bool short_run = end - i <= short_run_tokens;
      for (std::size_t k = i; short_run && k < end; ++k) short_run = stream[k].kind != Kind::Group;
      if (end > i && !short_run) {
        // A run that recurs is lexed once and handed out again: the
        // compiler's cost is in the handles it keeps for each run.
        w.text.clear();
        spell(stream.data() + i, stream.data() + end, w.text);
        auto [run, added] = w.runs.try_emplace(w.text, static_cast<std::uint32_t>(w.runs.size()));
        if (added) {
          w.texts += '(';
          w.texts += w.text;
          w.texts += ')';
        }
        w.u8(TextTag);
        w.u32(run->second);
        i = end;
        continue;
      }
    }
    write_token(stream[i], w, allow_text);
    ++i;
  }
}

void write_token(const Token& t, Writer& w, bool allow_text) {
  switch (t.kind) {
    case Kind::Ident:
      w.u8(IdentTag);
      w.u32(t.span);
      w.str(t.text);
      break;
    case Kind::Literal:
      w.u8(LiteralTag);
      w.u32(t.span);
      w.str(t.text);
      break;
    case Kind::Punct:
      w.u8(PunctTag);
      w.u32(t.span);
      w.u8(static_cast<std::uint8_t>(t.punct_char()));
      w.u8(t.joint() ? 1 : 0);
      break;
    case Kind::Group:
      w.u8(GroupTag);
      w.u32(t.span);
      w.u8(static_cast<std::uint8_t>(t.delimiter));
      write_tokens(t.stream, w, allow_text);
      w.u8(EndTag);
      break;
  }
}

}  // namespace

std::optional<TokenStream> decode_input(const std::uint8_t* data, std::size_t len) {
  if (len != 0 && data == nullptr) return std::nullopt;
  return InputReader(data, len).read();
}

std::vector<std::uint8_t> encode_input(const TokenStream& stream) {
  Writer w;
  write_input(stream, w);
  // A member is not moved implicitly on return, so without std::move the bytes would be copied.
  return std::move(w.bytes);
}

std::vector<std::uint8_t> encode_output(const TokenStream& stream) {
  Writer w;
  w.u8(TextsTag);
  w.u32(0);  // the length of the texts, known at the end
  write_tokens(stream, w, true);
  const auto length = static_cast<std::uint32_t>(w.texts.size());
  std::memcpy(w.bytes.data() + 1, &length, 4);
  w.bytes.insert(w.bytes.end(), w.texts.begin(), w.texts.end());
  return std::move(w.bytes);
}

std::vector<std::uint8_t> encode_output_tokens(const TokenStream& stream) {
  Writer w;
  write_tokens(stream, w, false);
  return std::move(w.bytes);
}

}  // namespace zarvo::wire
