// The attribute-parsing runtime's error: one problem or several gathered,
// an optional span, and the keys it is located at. Its texts reach the user.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tokens.hpp"

namespace zarvo::meta {

class ReaderError {
 public:
  // "Unexpected meta-item format `word`"
  static ReaderError unsupported_format(std::string_view word);
  // "Unexpected type `kind`"
  static ReaderError unexpected_type(std::string_view kind);
  // "Unknown literal value `text`"
  static ReaderError unknown_value(std::string_view text);
  // "Duplicate field `key`"
  static ReaderError duplicate_field(std::string_view key);
  // "Unknown field: `key`", with ". Did you mean `s`?" when a known key is
  // close enough (Jaro-Winkler above 0.8, the first best in order).
  static ReaderError unknown_field(std::string_view key, std::span<const std::string_view> known);
  // "Name-value arguments are not supported. Use #[path(...)]"
  static ReaderError name_value_unsupported(std::string_view path);
  // A message of another layer taken whole, such as a parser's.
  static ReaderError custom(std::string text);
  // Two or more errors gathered; it has no span of its own.
  static ReaderError multiple(std::vector<ReaderError> errors);

  // Gives the error this span unless it has one.
  ReaderError with_span(tokens::Span span) &&;
  // Adds a location: the text then ends in " at " and the locations. On
  // several errors gathered, each inner error gets the location.
  ReaderError at(std::string_view location) &&;

  std::string text() const;
  const std::optional<tokens::Span> &span() const { return span_; }
  bool is_multiple() const { return !children_.empty(); }

 private:
  std::string message_;
  std::vector<ReaderError> children_;
  std::optional<tokens::Span> span_;
  std::vector<std::string> locations_;
};

// Similarity of two texts by characters, in [0, 1].
double jaro_winkler(std::string_view a, std::string_view b);

// Collects the problems of one read.
class Accumulator {
 public:
  void push(ReaderError error) { errors_.push_back(std::move(error)); }
  bool empty() const { return errors_.empty(); }
  // Nothing, the one error unchanged, or all of them gathered.
  std::optional<ReaderError> finish() &&;

 private:
  std::vector<ReaderError> errors_;
};

}  // namespace zarvo::meta
