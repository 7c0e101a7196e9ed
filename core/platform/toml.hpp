// A TOML reader for build manifests: TOML 1.0, plus the TOML 1.1 forms that
// cargo takes (newlines and a trailing comma in inline tables, the \e and
// \xHH escapes, times without seconds) and a leading byte-order mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"

namespace zarvo::toml {

enum class Type : std::uint8_t {
  String,
  Integer,
  Float,
  Boolean,
  OffsetDateTime,
  LocalDateTime,
  LocalDate,
  LocalTime,
  Array,
  Table,
};

// How a table or an array came to be. The redefinition rules hang on it: a
// literal is closed once written, a header defines a table once, a table that
// dotted keys made can't be defined again by a header and takes more dotted
// keys only in the section that made it, and a table that only a header's
// path made can still be defined by a header of its own.
enum class Origin : std::uint8_t {
  Literal,        // any value written after "=", inline tables and arrays included
  Header,         // [a], or one element of [[a]]
  Implicit,       // a super-table named on a header's path
  Dotted,         // made by a dotted key
  ArrayOfTables,  // the array that [[a]] headers fill
};

class Value;
struct Entry;

// Keys keep the order in which the document first names them. A table of
// more than a few keys also keeps a hash index of them, so that reading a
// table of n keys takes time in step with n.
class Table {
 public:
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  const std::vector<Entry>& entries() const { return entries_; }
  // Defined where Entry is complete: clang instantiates the vector's size here.
  std::size_t size() const;
  // Appends without looking for the key: callers check first.
  Value& append(std::string key, Value value);

 private:
  std::size_t position_of(std::string_view key) const;
  void index(std::size_t position);

  std::vector<Entry> entries_;
  // Open addressing: each slot holds the high half of a key's hash above its
  // entry's position plus one, or 0 when free. Empty while the table is small
  // enough to scan.
  std::vector<std::uint64_t> slots_;
};

class Value {
 public:
  static Value string(std::string text);
  static Value integer(std::int64_t value);
  static Value floating(double value);
  static Value boolean(bool value);
  // A date or time kind, as validated text.
  static Value datetime(Type type, std::string text);
  static Value array(Origin origin = Origin::Literal);
  static Value table(Origin origin = Origin::Literal);

  Type type() const { return type_; }
  Origin origin() const { return origin_; }
  bool is_string() const { return type_ == Type::String; }
  bool is_table() const { return type_ == Type::Table; }
  bool is_array() const { return type_ == Type::Array; }

  // The string's value, or a date or time kind's text as written.
  const std::string& text() const { return text_; }
  std::int64_t as_integer() const { return integer_; }
  double as_float() const { return float_; }
  bool as_bool() const { return boolean_; }
  const std::vector<Value>& items() const { return items_; }
  std::vector<Value>& items() { return items_; }
  const Table& as_table() const { return table_; }
  Table& as_table() { return table_; }

  // The string under `key` when this is a table holding one there.
  const std::string* string_at(std::string_view key) const;
  // The table under `key` when this is a table holding one there.
  const Value* table_at(std::string_view key) const;

  // Reader bookkeeping: the section that a dotted table was made in.
  void set_origin(Origin origin, std::uint32_t section = 0) {
    origin_ = origin;
    section_ = section;
  }
  std::uint32_t section() const { return section_; }

 private:
  Type type_ = Type::Boolean;
  Origin origin_ = Origin::Literal;
  std::uint32_t section_ = 0;
  bool boolean_ = false;
  std::int64_t integer_ = 0;
  double float_ = 0;
  std::string text_;
  std::vector<Value> items_;
  Table table_;
};

struct Entry {
  std::string key;
  Value value;
};

struct Error {
  std::size_t line = 0;    // 1-based
  std::size_t column = 0;  // 1-based, in bytes
  std::string message;
};

// Reads a whole document into its root table.
Result<Value, Error> parse(std::string_view document);

}  // namespace zarvo::toml
