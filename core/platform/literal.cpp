#include "platform/literal.hpp"

#include <cstdint>

#include "platform/unicode.hpp"

namespace zarvo::literal {

namespace {

const char hex_digits[] = "0123456789abcdef";

void escape_into(std::string& out, unsigned char c, bool bytes) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\0': out += "\\0"; return;
    default: break;
  }
  // In a byte string the byte 0xE9 is written as \xe9. In text, bytes from 0x80 up are parts of
  // UTF-8 characters and are copied unchanged, since \x in a Rust string stops at 7f.
  if (c < 0x20 || c == 0x7F || (bytes && c >= 0x80)) {
    out += "\\x";
    out += hex_digits[c >> 4];
    out += hex_digits[c & 15];
    return;
  }
  out += static_cast<char>(c);
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
// Needs a character that is_hex accepts; 'b' and 'B' both give 11.
int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Resolves the escapes of a quoted body; nothing on a malformed escape. A
// byte escape above 0x7F stands for a byte only in byte literals: in text it
// would break the text's UTF-8.
std::optional<std::string> unescape(std::string_view body, bool bytes) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c != '\\') {
      if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
      out += c;
      continue;
    }
    if (++i >= body.size()) return std::nullopt;
    switch (body[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '0': out += '\0'; break;
      case '\'': out += '\''; break;
      case '"': out += '"'; break;
      case 'x':
        if (i + 2 >= body.size() || !is_hex(body[i + 1]) || !is_hex(body[i + 2])) return std::nullopt;
        if (!bytes && hex_value(body[i + 1]) > 7) return std::nullopt;
        out += static_cast<char>(hex_value(body[i + 1]) * 16 + hex_value(body[i + 2]));
        i += 2;
        break;
      case 'u': {
        if (i + 1 >= body.size() || body[i + 1] != '{') return std::nullopt;
        std::size_t close = body.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::uint32_t cp = 0;
        for (std::size_t k = i + 2; k < close; ++k) {
          if (body[k] == '_') continue;
          if (!is_hex(body[k]) || cp > 0x10FFFF) return std::nullopt;
          cp = cp * 16 + static_cast<std::uint32_t>(hex_value(body[k]));
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        unicode::append_utf8(out, static_cast<char32_t>(cp));
        i = close;
        break;
      }
      case '\n':
        // A line continuation skips the line feed and the blanks after it.
        while (i + 1 < body.size() &&
               (body[i + 1] == ' ' || body[i + 1] == '\t' || body[i + 1] == '\n' || body[i + 1] == '\r')) {
          ++i;
        }
        break;
      default: return std::nullopt;
    }
  }
  return out;
}

// The body of a quoted or raw quoted literal after its prefix letters.
std::optional<std::string> quoted_value(std::string_view text) {
  bool raw = false;
  if (!text.empty() && text[0] == 'r') {
    raw = true;
    text.remove_prefix(1);
  }
  std::size_t hashes = 0;
  while (hashes < text.size() && text[hashes] == '#') ++hashes;
  // Hashes may stand before the quote only in a raw literal.
  if (hashes > 0 && !raw) return std::nullopt;
  text.remove_prefix(hashes);
  if (text.empty() || text[0] != '"') return std::nullopt;
  std::string closing = "\"" + std::string(hashes, '#');
  // The search starts at 1 to pass over the opening quote. Whatever follows the closing one, such
  // as a suffix, is left out of the value.
  std::size_t end = raw ? text.find(closing, 1) : std::string_view::npos;
  if (!raw) {
    for (std::size_t i = 1; i < text.size(); ++i) {
      // The escaped character is skipped, so \" does not count as the end.
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '"') {
        end = i;
        break;
      }
    }
  }
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(1, end - 1);
  if (raw) return std::string(body);
  return unescape(body, false);
}

}  // namespace

std::string string(std::string_view value) {
  std::string out = "\"";
  for (unsigned char c : value) escape_into(out, c, false);
  out += '"';
  return out;
}

std::string byte_string(std::string_view bytes) {
  std::string out = "b\"";
  for (unsigned char c : bytes) escape_into(out, c, true);
  out += '"';
  return out;
}

std::optional<Kind> kind_of(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  char c = text[0];
  if (c == '"' || (c == 'r' && text.size() > 1 && (text[1] == '"' || text[1] == '#'))) return Kind::Str;
  if (c == '\'') return Kind::Char;
  if (c == 'b' && text.size() > 1) {
    if (text[1] == '\'') return Kind::Byte;
    if (text[1] == '"' || text[1] == 'r') return Kind::ByteStr;
  }
  if (c == 'c' && text.size() > 1 && (text[1] == '"' || text[1] == 'r')) return Kind::CStr;
  // integer_parts refuses 1.5, 1e3 and 2f32, which makes them floats, while 2u8 is an integer.
  if (c >= '0' && c <= '9') return integer_parts(text) ? Kind::Int : Kind::Float;
  return std::nullopt;
}

std::optional<std::string> string_value(std::string_view text) {
  if (kind_of(text) != Kind::Str) return std::nullopt;
  return quoted_value(text);
}

std::optional<unsigned char> byte_value(std::string_view text) {
  if (text.size() < 4 || text[0] != 'b' || text[1] != '\'') return std::nullopt;
  // Searching from the end keeps an escaped quote inside the body: in b'\'' the last quote is at
  // index 4, and the body is the two characters from index 2. A close below 3 means an empty body.
  std::size_t close = text.rfind('\'');
  if (close < 3) return std::nullopt;
  std::string_view body = text.substr(2, close - 2);
  auto value = unescape(body, true);
  // The body must decode to exactly one byte, so a longer body or a character of several UTF-8
  // bytes is refused.
  if (!value || value->size() != 1) return std::nullopt;
  return static_cast<unsigned char>((*value)[0]);
}

std::optional<IntegerParts> integer_parts(std::string_view text) {
  IntegerParts parts;
  std::size_t i = 0;
  if (text.size() > 1 && text[0] == '0') {
    switch (text[1]) {
      case 'x':
        parts.radix = 16;
        i = 2;
        break;
      case 'o':
        parts.radix = 8;
        i = 2;
        break;
      case 'b':
        parts.radix = 2;
        i = 2;
        break;
      default: break;
    }
  }
  auto is_digit_of_radix = [&](char c) {
    if (parts.radix == 16) return is_hex(c);
    return c >= '0' && c < static_cast<char>('0' + (parts.radix == 10 ? 10 : parts.radix));
  };
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '_') continue;
    if (is_digit_of_radix(c)) {
      parts.digits += c;
      continue;
    }
    // Decimal digits past an octal or binary radix are an error, not a suffix.
    if (c >= '0' && c <= '9') return std::nullopt;
    break;
  }
  parts.suffix = std::string(text.substr(i));
  if (parts.digits.empty()) return std::nullopt;
  if (!parts.suffix.empty()) {
    const std::string& s = parts.suffix;
    if (s[0] == '.' || ((s[0] == 'e' || s[0] == 'E') && parts.radix == 10) || s == "f32" || s == "f64") {
      return std::nullopt;
    }
    bool word = (s[0] == '_' || ((s[0] | 0x20) >= 'a' && (s[0] | 0x20) <= 'z'));
    if (!word) return std::nullopt;
  }
  return parts;
}

}  // namespace zarvo::literal
