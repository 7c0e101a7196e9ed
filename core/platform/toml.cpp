/*
 * Reads a TOML document in one forward pass and returns it as a tree of values, or as an error
 * with a line and column. `parse` runs a `DocumentReader`, whose methods share one cursor and hand
 * each value back to the caller, which stores it in the enclosing table or array. A syntax error
 * travels as a thrown `TomlFailure` with a byte offset and becomes an `Error` only in `parse`.
 * Tables remember what made them, and later headers and dotted keys consult that origin before
 * extending one. Larger tables look their keys up through a hash index.
 */
#include "platform/toml.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/unicode.hpp"

namespace zarvo::toml {

namespace {

// Tables up to this size are scanned; larger ones look keys up by hash.
constexpr std::size_t toml_scanned_table_size = 8;

std::uint64_t toml_key_hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

// Returns `entries_.size()` when the key is absent. An index slot holds the upper 32 hash bits
// and, below them, the position plus one, so that 0 can mean a free slot. The low hash bits choose
// where probing starts.
std::size_t Table::position_of(std::string_view key) const {
  if (slots_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].key == key) return i;
    }
    return entries_.size();
  }
  const std::uint64_t hash = toml_key_hash(key);
  const std::uint64_t mark = hash >> 32 << 32;
  const std::size_t mask = slots_.size() - 1;
  // Probing wraps round at the end and is sure to meet a free slot, because the index is at most
  // half full.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) return entries_.size();
    const std::size_t position = (held & 0xFFFFFFFF) - 1;
    // Comparing the upper hash bits first spares a string comparison when they differ; the key
    // itself still decides, since different keys can share those bits.
    if ((held ^ mark) >> 32 == 0 && entries_[position].key == key) return position;
  }
}

// Files the entry at `position`, growing the index (kept at most half full)
// when it would pass that.
void Table::index(std::size_t position) {
  if (entries_.size() <= toml_scanned_table_size) return;
  if (2 * entries_.size() > slots_.size()) {
    // The ninth entry needs 18 slots and gets 32; the seventeenth needs 34 and gets 64. The
    // capacity must stay a power of two for `mask` to work.
    std::size_t capacity = 4 * toml_scanned_table_size;
    while (capacity < 2 * entries_.size()) capacity *= 2;
    slots_.assign(capacity, 0);
    // A slot depends on the capacity, so every entry is filed anew, the one at `position`
    // included. The nested calls find enough room and don't grow the index again.
    for (std::size_t i = 0; i < entries_.size(); ++i) index(i);
    return;
  }
  const std::uint64_t hash = toml_key_hash(entries_[position].key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  slots_[slot] = (hash >> 32 << 32) | (position + 1);
}

const Value* Table::find(std::string_view key) const {
  const std::size_t position = position_of(key);
  return position < entries_.size() ? &entries_[position].value : nullptr;
}

Value* Table::find(std::string_view key) {
  const std::size_t position = position_of(key);
  return position < entries_.size() ? &entries_[position].value : nullptr;
}

std::size_t Table::size() const { return entries_.size(); }

// Doesn't look for an existing entry with this key; the reader calls `find` first. The new entry
// must be in `entries_` before `index` runs, which reads the key from there.
Value& Table::append(std::string key, Value value) {
  // The index keeps a position in 32 bits; no manifest comes near that.
  if (entries_.size() >= 0xFFFFFFFE) throw std::length_error("table too large");
  entries_.push_back(Entry{std::move(key), std::move(value)});
  index(entries_.size() - 1);
  return entries_.back().value;
}

Value Value::string(std::string text) {
  Value v;
  v.type_ = Type::String;
  v.text_ = std::move(text);
  return v;
}

Value Value::integer(std::int64_t value) {
  Value v;
  v.type_ = Type::Integer;
  v.integer_ = value;
  return v;
}

Value Value::floating(double value) {
  Value v;
  v.type_ = Type::Float;
  v.float_ = value;
  return v;
}

Value Value::boolean(bool value) {
  Value v;
  v.type_ = Type::Boolean;
  v.boolean_ = value;
  return v;
}

Value Value::datetime(Type type, std::string text) {
  Value v;
  v.type_ = type;
  v.text_ = std::move(text);
  return v;
}

Value Value::array(Origin origin) {
  Value v;
  v.type_ = Type::Array;
  v.origin_ = origin;
  return v;
}

Value Value::table(Origin origin) {
  Value v;
  v.type_ = Type::Table;
  v.origin_ = origin;
  return v;
}

// Null stands for three cases alike: this value is no table, the key is missing, or its value is
// of another type.
const std::string* Value::string_at(std::string_view key) const {
  if (!is_table()) return nullptr;
  const Value* found = table_.find(key);
  return found && found->is_string() ? &found->text_ : nullptr;
}

const Value* Value::table_at(std::string_view key) const {
  if (!is_table()) return nullptr;
  const Value* found = table_.find(key);
  return found && found->is_table() ? found : nullptr;
}

namespace {

// Nesting of tables and arrays beyond this, whether by inline values, dotted
// keys or headers, is refused rather than risking the compiler's stack.
constexpr int toml_max_nesting = 256;

// Thrown by the reader and caught in `parse`. `offset` counts bytes from the start of the
// document, a byte order mark included.
struct TomlFailure {
  std::size_t offset;
  std::string message;
};

bool toml_is_digit(char c) { return c >= '0' && c <= '9'; }

bool toml_is_hex_digit(char c) {
  return toml_is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool toml_is_bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || toml_is_digit(c) || c == '_' || c == '-';
}

// Raw control characters that no string may hold; tab is allowed.
bool toml_is_string_control(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

int toml_hex_value(char c) {
  if (toml_is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool toml_is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the array. February has 29 days in 2000 and 2024 but
// 28 in 1900.
int toml_days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && toml_is_leap_year(year) ? 29 : days[month - 1];
}

// A recursive-descent reader over text it doesn't own. The parsing methods expect `pos_` on the
// first character of their construct and leave it behind what they read; failures leave by
// exception, so no caller checks for them. The cursor and the section number are never reset, so
// one reader serves one document.
class DocumentReader {
 public:
  explicit DocumentReader(std::string_view text) : text_(text) {}

  Value document() {
    // Checked before anything else, so that the string readers can copy bytes above 0x7F without
    // looking at them.
    if (std::size_t valid = unicode::valid_utf8_prefix(text_); valid != text_.size()) {
      fail_at(valid, "invalid UTF-8");
    }
    Value root = Value::table(Origin::Header);
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    // Where key/value lines go: the root until the first header, then the table the latest header
    // opened, with its depth kept beside it.
    Value* current = &root;
    int current_depth = 0;
    for (;;) {
      skip_whitespace();
      if (at_end()) break;
      if (peek() == '[') {
        current = &header(root, current_depth);
      } else if (peek() != '#' && !at_newline()) {
        key_value(*current, current_depth);
      }
      skip_whitespace();
      if (peek() == '#') skip_comment();
      if (at_end()) break;
      if (!at_newline()) fail("expected the end of the line");
      skip_newline();
    }
    return root;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  // Each table header opens a new section; dotted keys may only extend the
  // tables that dotted keys made in the same section.
  std::uint32_t section_ = 0;

  [[noreturn]] void fail(std::string message) const { fail_at(pos_, std::move(message)); }
  [[noreturn]] void fail_at(std::size_t offset, std::string message) const {
    throw TomlFailure{offset, std::move(message)};
  }

  bool at_end() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0', so lookahead needs no bounds check. A NUL byte in the text looks
  // the same; only `at_end` tells the two apart.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  bool at_newline() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }
  void skip_newline() { pos_ += peek() == '\r' ? 2 : 1; }
  void skip_whitespace() {
    while (peek() == ' ' || peek() == '\t') ++pos_;
  }

  // Stops before the line break, which the caller takes. A `\r` without `\n` counts as a control
  // character and is refused.
  void skip_comment() {
    ++pos_;
    while (!at_end() && !at_newline()) {
      auto c = static_cast<unsigned char>(text_[pos_]);
      if (toml_is_string_control(c)) fail("control character in a comment");
      ++pos_;
    }
  }

  // Blank space between the items of an array or an inline table.
  void skip_blank_lines() {
    for (;;) {
      skip_whitespace();
      if (peek() == '#') {
        skip_comment();
      } else if (at_newline()) {
        skip_newline();
      } else {
        return;
      }
    }
  }

  void expect(char c, const char* message) {
    if (peek() != c) fail(message);
    ++pos_;
  }

  // ---- keys

  std::vector<std::string> key_path() {
    std::vector<std::string> keys;
    for (;;) {
      keys.push_back(simple_key());
      // `a . "b.c"` gives the two keys `a` and `b.c`. Blanks after the last key are consumed too,
      // so callers can expect `=` or `]` at once.
      skip_whitespace();
      if (peek() != '.') return keys;
      ++pos_;
      skip_whitespace();
    }
  }

  std::string simple_key() {
    if (peek() == '"') {
      if (peek(1) == '"' && peek(2) == '"') fail("a multi-line string can't be a key");
      return basic_string();
    }
    if (peek() == '\'') {
      if (peek(1) == '\'' && peek(2) == '\'') fail("a multi-line string can't be a key");
      return literal_string();
    }
    std::size_t start = pos_;
    while (toml_is_bare_key_char(peek())) ++pos_;
    if (pos_ == start) fail("expected a key");
    return std::string(text_.substr(start, pos_ - start));
  }

  // ---- tables

  // A table on a header's path: made when missing, the last element when it
  // is an array of tables.
  // `depth` counts the levels down to the table returned.
  Value& header_step(Value& node, const std::string& key, int& depth) {
    if (++depth > toml_max_nesting) fail("nested too deeply");
    Value* child = node.as_table().find(key);
    // Marked as implicit so that a later header may still define it once.
    if (!child) return node.as_table().append(key, Value::table(Origin::Implicit));
    if (child->origin() == Origin::ArrayOfTables) {
      // The array and its element are a level each. This may step past the limit by one, which the
      // next step or `header` then refuses.
      ++depth;
      // Never empty here: `header` adds an element as soon as it makes the array.
      return child->items().back();
    }
    if (!child->is_table()) fail("`" + key + "` is not a table");
    if (child->origin() == Origin::Literal) fail("an inline table can't be extended");
    return *child;
  }

  // The table a header opens, and in `depth` how deep it lies.
  Value& header(Value& root, int& depth) {
    std::size_t start = pos_;
    ++pos_;
    const bool array = peek() == '[';
    if (array) ++pos_;
    skip_whitespace();
    std::vector<std::string> keys = key_path();
    expect(']', "expected `]` after a table header");
    if (array) expect(']', "expected `]]` after an array-of-tables header");
    ++section_;

    Value* node = &root;
    depth = 0;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) node = &header_step(*node, keys[i], depth);
    // `[a.b]` lies at depth 2 and `[[a.b]]` at 3, as the array itself counts.
    depth += array ? 2 : 1;
    if (depth > toml_max_nesting) fail("nested too deeply");
    const std::string& last = keys.back();
    Value* child = node->as_table().find(last);
    if (array) {
      if (!child) {
        child = &node->as_table().append(last, Value::array(Origin::ArrayOfTables));
      } else if (child->origin() != Origin::ArrayOfTables) {
        fail_at(start, "`" + last + "` is not an array of tables");
      }
      child->items().push_back(Value::table(Origin::Header));
      return child->items().back();
    }
    if (!child) return node->as_table().append(last, Value::table(Origin::Header));
    // After `[a.b]` the table `a` is implicit and `[a]` may define it; the origin set below then
    // makes a second `[a]` fail. A table made by a dotted key is refused as well.
    if (!child->is_table() || child->origin() != Origin::Implicit) {
      fail_at(start, "table `" + last + "` is defined twice");
    }
    child->set_origin(Origin::Header);
    return *child;
  }

  // Stores `value` under a dotted key path below `table`, making the tables
  // on the path.
  void insert(Value& table, const std::vector<std::string>& keys, Value value, std::size_t key_offset) {
    Value* node = &table;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      Value* child = node->as_table().find(keys[i]);
      if (!child) {
        child = &node->as_table().append(keys[i], Value::table(Origin::Dotted));
        child->set_origin(Origin::Dotted, section_);
      } else if (!child->is_table() || child->origin() == Origin::Literal) {
        fail_at(key_offset, "`" + keys[i] + "` can't be extended by a dotted key");
      } else if (child->origin() != Origin::Dotted || child->section() != section_) {
        // With `[a.b.c]` followed by `[a]`, the line `b.d = 1` ends here, since a header made `b`.
        // Under one header, `b.x = 1` and then `b.y = 2` pass when the first of them made `b`.
        fail_at(key_offset, "table `" + keys[i] + "` is already defined");
      }
      node = child;
    }
    if (node->as_table().find(keys.back())) {
      fail_at(key_offset, "duplicate key `" + keys.back() + "`");
    }
    node->as_table().append(keys.back(), std::move(value));
  }

  // A key and its value in `table`, which lies `depth` levels down.
  void key_value(Value& table, int depth) {
    std::size_t key_offset = pos_;
    std::vector<std::string> keys = key_path();
    // The depth of the value itself: `c.d = {}` under `[a.b]` gives 4. The count is capped before
    // the cast, so a very long key path can't overflow an int.
    const int value_depth =
        depth + static_cast<int>(std::min<std::size_t>(keys.size(), toml_max_nesting + 1));
    if (value_depth > toml_max_nesting) fail_at(key_offset, "nested too deeply");
    expect('=', "expected `=` after a key");
    skip_whitespace();
    // `parse_value` takes the depth of the enclosing container and adds one for an array or inline
    // table, hence the subtraction.
    Value value = parse_value(value_depth - 1);
    insert(table, keys, std::move(value), key_offset);
  }

  // ---- values

  Value parse_value(int depth) {
    switch (peek()) {
      case '"':
        // Two quotes followed by something else are an empty string, while three open a multi-line
        // one.
        return Value::string(peek(1) == '"' && peek(2) == '"' ? multiline_basic_string() : basic_string());
      case '\'':
        return Value::string(peek(1) == '\'' && peek(2) == '\'' ? multiline_literal_string()
                                                                : literal_string());
      case '[': return array(depth + 1);
      case '{': return inline_table(depth + 1);
      case 't':
        // Only the letters of the word are matched; `truex` is refused by the caller, which finds
        // `x` where the value should have ended.
        if (text_.substr(pos_, 4) == "true") {
          pos_ += 4;
          return Value::boolean(true);
        }
        break;
      case 'f':
        if (text_.substr(pos_, 5) == "false") {
          pos_ += 5;
          return Value::boolean(false);
        }
        break;
      default: break;
    }
    char c = peek();
    if (toml_is_digit(c) || c == '+' || c == '-' || c == 'i' || c == 'n') {
      return number_or_datetime();
    }
    fail("expected a value");
  }

  Value array(int depth) {
    if (depth > toml_max_nesting) fail("nested too deeply");
    ++pos_;
    Value result = Value::array();
    for (;;) {
      skip_blank_lines();
      if (peek() == ']') break;
      // A comma leads back here by way of the `]` test, so `[1,]` is accepted while `[,]` fails
      // for want of a value. Input that ends after a comma fails the same way.
      result.items().push_back(parse_value(depth));
      skip_blank_lines();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() != ']') fail("expected `,` or `]` in an array");
      break;
    }
    ++pos_;
    return result;
  }

  Value inline_table(int depth) {
    if (depth > toml_max_nesting) fail("nested too deeply");
    ++pos_;
    // `Origin::Literal` closes the table: neither a header nor a dotted key may add to it later.
    Value result = Value::table(Origin::Literal);
    skip_blank_lines();
    while (peek() != '}') {
      // Line breaks and a trailing comma are allowed between pairs. At the end of the input this
      // call fails, so the loop can't run on.
      key_value(result, depth);
      skip_blank_lines();
      if (peek() == ',') {
        ++pos_;
        skip_blank_lines();
      } else if (peek() != '}') {
        fail("expected `,` or `}` in an inline table");
      }
    }
    ++pos_;
    return result;
  }

  // ---- strings

  void escape(std::string& out) {
    std::size_t start = pos_;
    ++pos_;
    char c = peek();
    ++pos_;
    switch (c) {
      case 'b': out += '\b'; return;
      case 't': out += '\t'; return;
      case 'n': out += '\n'; return;
      case 'f': out += '\f'; return;
      case 'r': out += '\r'; return;
      case 'e': out += '\x1B'; return;
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case 'x': return code_point(out, 2, start);
      case 'u': return code_point(out, 4, start);
      case 'U': return code_point(out, 8, start);
      default: fail_at(start, "invalid escape sequence");
    }
  }

  void code_point(std::string& out, int digits, std::size_t start) {
    // Eight hex digits fill the 32 bits exactly, so the value can't overflow before the range
    // check.
    std::uint32_t cp = 0;
    for (int i = 0; i < digits; ++i) {
      if (!toml_is_hex_digit(peek())) fail_at(start, "invalid escape sequence");
      cp = cp * 16 + static_cast<std::uint32_t>(toml_hex_value(peek()));
      ++pos_;
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      fail_at(start, "escape of a value that is no Unicode scalar value");
    }
    unicode::append_utf8(out, static_cast<char32_t>(cp));
  }

  std::string basic_string() {
    ++pos_;
    std::string out;
    for (;;) {
      if (at_end()) fail("unterminated string");
      auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        escape(out);
        continue;
      }
      if (c == '\n' || c == '\r') fail("line break in a single-line string");
      if (toml_is_string_control(c)) fail("control character in a string");
      out += static_cast<char>(c);
      ++pos_;
    }
  }

  std::string literal_string() {
    ++pos_;
    std::size_t start = pos_;
    for (;;) {
      if (at_end()) fail("unterminated string");
      auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '\'') break;
      if (c == '\n' || c == '\r') fail("line break in a single-line string");
      if (toml_is_string_control(c)) fail("control character in a string");
      ++pos_;
    }
    std::string out(text_.substr(start, pos_ - start));
    ++pos_;
    return out;
  }

  // At three quotes `q`: closes the string, keeping up to two more quotes
  // as content, and tells whether it did.
  bool multiline_close(char q, std::string& out) {
    if (!(peek() == q && peek(1) == q && peek(2) == q)) return false;
    std::size_t run = 3;
    while (peek(run) == q) ++run;
    // Quotes are counted from the cursor: four leave one in the content and five leave two, but a
    // sixth can't belong to the string.
    if (run > 5) fail("too many quotes at the end of a multi-line string");
    out.append(run - 3, q);
    pos_ += run;
    return true;
  }

  // Takes a line break inside a multi-line string, normalised to "\n".
  bool multiline_newline(std::string& out) {
    // Callers try this before the control character test, which would refuse both `\r` and `\n`.
    if (!at_newline()) return false;
    skip_newline();
    out += '\n';
    return true;
  }

  std::string multiline_basic_string() {
    pos_ += 3;
    if (at_newline()) skip_newline();
    std::string out;
    for (;;) {
      if (at_end()) fail("unterminated multi-line string");
      if (multiline_close('"', out)) return out;
      if (multiline_newline(out)) continue;
      auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '\\') {
        // Looks past the blanks after the backslash: if a line break follows, the line is
        // continued, otherwise the cursor returns to the backslash and `escape` reads it.
        std::size_t after = pos_ + 1;
        while (after < text_.size() && (text_[after] == ' ' || text_[after] == '\t')) ++after;
        std::size_t saved = pos_;
        pos_ = after;
        if (at_newline()) {
          // A line-ending backslash drops the break and the blank space after it.
          while (peek() == ' ' || peek() == '\t' || at_newline()) {
            if (at_newline()) {
              skip_newline();
            } else {
              ++pos_;
            }
          }
          continue;
        }
        pos_ = saved;
        escape(out);
        continue;
      }
      if (toml_is_string_control(c)) fail("control character in a string");
      out += static_cast<char>(c);
      ++pos_;
    }
  }

  std::string multiline_literal_string() {
    pos_ += 3;
    if (at_newline()) skip_newline();
    std::string out;
    for (;;) {
      if (at_end()) fail("unterminated multi-line string");
      if (multiline_close('\'', out)) return out;
      if (multiline_newline(out)) continue;
      auto c = static_cast<unsigned char>(text_[pos_]);
      if (toml_is_string_control(c)) fail("control character in a string");
      out += static_cast<char>(c);
      ++pos_;
    }
  }

  // ---- numbers, dates and times

  bool digits_at(std::size_t ahead, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (!toml_is_digit(peek(ahead + i))) return false;
    }
    return true;
  }

  int two_digits(const char* what) {
    if (!digits_at(0, 2)) fail(std::string("expected two digits of ") + what);
    int v = (peek() - '0') * 10 + (peek(1) - '0');
    pos_ += 2;
    return v;
  }

  Value number_or_datetime() {
    // No number has `-` after four leading digits, so this is enough to tell a date; likewise two
    // digits and `:` for a time.
    if (digits_at(0, 4) && peek(4) == '-') return date_time();
    if (digits_at(0, 2) && peek(2) == ':') {
      std::size_t start = pos_;
      time_of_day();
      return Value::datetime(Type::LocalTime, std::string(text_.substr(start, pos_ - start)));
    }
    std::size_t start = pos_;
    while (toml_is_bare_key_char(peek()) || peek() == '+' || peek() == '.') ++pos_;
    return number(text_.substr(start, pos_ - start), start);
  }

  // Hours and minutes, then seconds and a fraction when given.
  void time_of_day() {
    std::size_t start = pos_;
    int hour = two_digits("an hour");
    expect(':', "expected `:` in a time");
    int minute = two_digits("a minute");
    int second = 0;
    if (peek() == ':') {
      ++pos_;
      second = two_digits("a second");
      if (peek() == '.') {
        ++pos_;
        if (!toml_is_digit(peek())) fail("expected digits after `.` in a time");
        while (toml_is_digit(peek())) ++pos_;
      }
    }
    // 60 is let through for a leap second. The fraction is checked for digits only and survives in
    // the text the caller cuts out.
    if (hour > 23 || minute > 59 || second > 60) fail_at(start, "time out of range");
  }

  Value date_time() {
    std::size_t start = pos_;
    int year = 0;
    for (int i = 0; i < 4; ++i) year = year * 10 + (text_[pos_++] - '0');
    expect('-', "expected `-` in a date");
    int month = two_digits("a month");
    expect('-', "expected `-` in a date");
    int day = two_digits("a day");
    // The month is tested first because `toml_days_in_month` indexes with it.
    if (month < 1 || month > 12 || day < 1 || day > toml_days_in_month(year, month)) {
      fail_at(start, "date out of range");
    }
    // A blank starts a time only when two digits and `:` follow, so in `1979-05-27 # note` the
    // date ends before the blank.
    const bool time = peek() == 'T' || peek() == 't' || (peek() == ' ' && digits_at(1, 2) && peek(3) == ':');
    Type type = Type::LocalDate;
    if (time) {
      ++pos_;
      time_of_day();
      type = Type::LocalDateTime;
      if (peek() == 'Z' || peek() == 'z') {
        ++pos_;
        type = Type::OffsetDateTime;
      } else if (peek() == '+' || peek() == '-') {
        ++pos_;
        int hours = two_digits("an offset");
        expect(':', "expected `:` in an offset");
        int minutes = two_digits("an offset");
        if (hours > 23 || minutes > 59) fail_at(start, "offset out of range");
        type = Type::OffsetDateTime;
      }
    }
    return Value::datetime(type, std::string(text_.substr(start, pos_ - start)));
  }

  // One or more digits of `is_digit`, an underscore only between two digits;
  // the digits go to `out`.
  template <class IsDigit>
  static bool digit_run(std::string_view word, std::size_t& i, IsDigit is_digit, std::string& out) {
    // From here on `word[i]` is a digit at the top of each round. `1_000` gives `1000`; `1__0` and
    // `1_` are refused. On false, `out` may already hold some digits.
    if (i >= word.size() || !is_digit(word[i])) return false;
    for (;;) {
      out += word[i++];
      if (i < word.size() && word[i] == '_') {
        if (i + 1 >= word.size() || !is_digit(word[i + 1])) return false;
        ++i;
      } else if (i >= word.size() || !is_digit(word[i])) {
        return true;
      }
    }
  }

  Value number(std::string_view word, std::size_t start) {
    // `bad` doesn't return, since `fail_at` throws; the code after each call relies on that.
    auto bad = [&]() -> Value { fail_at(start, "invalid number `" + std::string(word) + "`"); };
    if (word.empty()) bad();
    std::size_t i = 0;
    const bool negative = word[0] == '-';
    const bool signed_ = word[0] == '-' || word[0] == '+';
    if (signed_) i = 1;
    std::string_view body = word.substr(i);
    if (body == "inf") {
      return Value::floating(negative ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity());
    }
    if (body == "nan") {
      return Value::floating(negative ? -std::numeric_limits<double>::quiet_NaN()
                                      : std::numeric_limits<double>::quiet_NaN());
    }

    // A lone `0x` or an upper-case `0X` isn't caught here; it is read as the decimal `0` with a
    // character left over and refused.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'o' || body[1] == 'b')) {
      if (signed_) bad();
      const char prefix = body[1];
      int radix = prefix == 'x' ? 16 : prefix == 'o' ? 8 : 2;
      std::string digits;
      std::size_t j = 2;
      bool ok = digit_run(
          body, j,
          [radix](char c) {
            if (radix == 16) return toml_is_hex_digit(c);
            return c >= '0' && c < static_cast<char>('0' + radix);
          },
          digits);
      if (!ok || j != body.size()) bad();
      std::uint64_t value = 0;
      for (char c : digits) {
        auto d = static_cast<std::uint64_t>(toml_hex_value(c));
        // Tested before multiplying, so nothing wraps: 0x7FFFFFFFFFFFFFFF passes and
        // 0x8000000000000000 doesn't.
        if (value > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - d) /
                        static_cast<std::uint64_t>(radix)) {
          fail_at(start, "integer out of range");
        }
        value = value * static_cast<std::uint64_t>(radix) + d;
      }
      return Value::integer(static_cast<std::int64_t>(value));
    }

    std::string whole;
    if (!digit_run(word, i, toml_is_digit, whole)) bad();
    // `0` stands and `01` doesn't; `0_1` fails too, as the underscore is gone by now.
    if (whole.size() > 1 && whole[0] == '0') bad();
    std::string fraction;
    std::string exponent;
    bool is_float = false;
    if (i < word.size() && word[i] == '.') {
      ++i;
      if (!digit_run(word, i, toml_is_digit, fraction)) bad();
      is_float = true;
    }
    bool negative_exponent = false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
      ++i;
      if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        negative_exponent = word[i] == '-';
        exponent += word[i++];
      }
      if (!digit_run(word, i, toml_is_digit, exponent)) bad();
      is_float = true;
    }
    if (i != word.size()) bad();

    if (!is_float) {
      // Negative numbers reach one further: 9223372036854775808 is allowed only after a minus
      // sign.
      const std::uint64_t limit =
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
      std::uint64_t value = 0;
      for (char c : whole) {
        auto d = static_cast<std::uint64_t>(c - '0');
        if (value > (limit - d) / 10) fail_at(start, "integer out of range");
        value = value * 10 + d;
      }
      // Negating in unsigned arithmetic also covers the smallest value, whose magnitude no int64_t
      // holds: 2^63 maps to itself and converts to the minimum.
      if (negative) return Value::integer(static_cast<std::int64_t>(0 - value));
      return Value::integer(static_cast<std::int64_t>(value));
    }

    // strtod rather than from_chars, which not every standard library has
    // for floating point; it reads the locale's decimal point.
    std::string clean = whole;
    // `1_0.5e-3` arrives here as `10`, `5` and `-3` and becomes `10.5e-3` where the locale's point
    // is `.`.
    if (!fraction.empty()) clean += *std::localeconv()->decimal_point + fraction;
    if (!exponent.empty()) clean += "e" + exponent;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(clean.c_str(), &end);
    if (end != clean.c_str() + clean.size()) bad();
    // Too small rounds towards zero; too large has no value.
    if (errno == ERANGE && !negative_exponent) fail_at(start, "float out of range");
    // `whole` carries no sign, so it is applied here, which also makes `-0.0` a negative zero.
    return Value::floating(negative ? -value : value);
  }
};

}  // namespace

Result<Value, Error> parse(std::string_view document) {
  // Only `TomlFailure` is translated; another exception, such as the `length_error` from
  // `Table::append`, passes on to the caller.
  try {
    return DocumentReader(document).document();
  } catch (const TomlFailure& failure) {
    Error error;
    error.line = 1;
    error.column = 1;
    for (std::size_t i = 0; i < failure.offset && i < document.size(); ++i) {
      if (document[i] == '\n') {
        ++error.line;
        error.column = 1;
      } else {
        ++error.column;
      }
    }
    error.message = failure.message;
    return error;
  }
}

}  // namespace zarvo::toml
