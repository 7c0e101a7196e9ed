/*
 * Builds the texts of attribute-reading errors, gathers several errors into one, and picks the
 * known key closest to a misspelt one. The factory functions compose a sentence and hand it to
 * custom, where a single error gets its message. An error is then either a leaf with a message and
 * locations, or a gathering with children: at() pushes a location down to the leaves, and text()
 * walks the same tree to render it. Accumulator::finish turns its collected list into such an
 * error through multiple().
 */
#include "platform/meta_error.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/unicode.hpp"

namespace zarvo::meta {

namespace {

std::string meta_quoted(std::string_view head, std::string_view value) {
  std::string text(head);
  text += '`';
  text += value;
  text += '`';
  return text;
}

// Code points of UTF-8 text. A byte that starts no valid sequence stands for
// itself, above the Unicode range, so it still compares equal only to itself.
std::vector<char32_t> meta_code_points(std::string_view text) {
  constexpr char32_t stray_byte_base = 0x110000;
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unicode::Decoded decoded = unicode::decode_at(text, i);
    if (decoded.length != 0) {
      out.push_back(decoded.c);
      i += decoded.length;
    } else {
      // The cast keeps the byte in 0 to 255: where char is signed, byte 0xFF would otherwise be -1
      // and land on 0x10FFFF, a real code point, instead of 0x1100FF.
      out.push_back(stray_byte_base + static_cast<unsigned char>(text[i]));
      i += 1;
    }
  }
  return out;
}

// Jaro similarity: the mean of the matched share of a, the matched share of b, and the share of
// matches that keep their order. For martha and marhta all 6 characters match and 2 stand in
// another order, so the result is (1 + 1 + 5/6) / 3, about 0.944.
double meta_jaro(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;
  const std::size_t longer = std::max(a.size(), b.size());
  // How far apart two equal characters may stand and still match. Lengths 6 and 6 give 2; the test
  // keeps a length of 1 from wrapping the unsigned subtraction.
  const std::size_t window = longer / 2 > 0 ? longer / 2 - 1 : 0;

  std::vector<bool> b_matched(b.size(), false);
  std::vector<char32_t> a_matches;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t from = i > window ? i - window : 0;
    const std::size_t to = std::min(b.size(), i + window + 1);
    for (std::size_t j = from; j < to; ++j) {
      if (!b_matched[j] && a[i] == b[j]) {
        b_matched[j] = true;
        a_matches.push_back(a[i]);
        break;
      }
    }
  }
  const std::size_t matches = a_matches.size();
  if (matches == 0) return 0.0;

  // Half the matched characters that stand in a different order in b, kept
  // as a fraction: an odd count is not rounded down.
  std::size_t out_of_order = 0;
  // Index into a_matches. It stays in range because every position marked in b_matched added one
  // entry there.
  std::size_t k = 0;
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (!b_matched[j]) continue;
    if (b[j] != a_matches[k]) ++out_of_order;
    ++k;
  }
  const double m = static_cast<double>(matches);
  const double transpositions = static_cast<double>(out_of_order) / 2.0;
  return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + (m - transpositions) / m) /
         3.0;
}

std::optional<std::string_view> meta_suggestion(std::string_view key,
                                                std::span<const std::string_view> known) {
  constexpr double threshold = 0.8;
  std::optional<std::string_view> best;
  double best_score = threshold;
  for (std::string_view candidate : known) {
    const double score = jaro_winkler(key, candidate);
    if (score > best_score) {
      best_score = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace

ReaderError ReaderError::unsupported_format(std::string_view word) {
  return custom(meta_quoted("Unexpected meta-item format ", word));
}

ReaderError ReaderError::unexpected_type(std::string_view kind) {
  return custom(meta_quoted("Unexpected type ", kind));
}

ReaderError ReaderError::unknown_value(std::string_view text) {
  return custom(meta_quoted("Unknown literal value ", text));
}

ReaderError ReaderError::duplicate_field(std::string_view key) {
  return custom(meta_quoted("Duplicate field ", key));
}

ReaderError ReaderError::unknown_field(std::string_view key, std::span<const std::string_view> known) {
  std::string text = meta_quoted("Unknown field: ", key);
  if (auto suggestion = meta_suggestion(key, known)) {
    text += meta_quoted(". Did you mean ", *suggestion);
    text += '?';
  }
  return custom(std::move(text));
}

ReaderError ReaderError::name_value_unsupported(std::string_view path) {
  std::string text = "Name-value arguments are not supported. Use #[";
  text += path;
  text += "(...)]";
  return custom(std::move(text));
}

ReaderError ReaderError::custom(std::string text) {
  ReaderError error;
  error.message_ = std::move(text);
  return error;
}

// One error is its own gathering; an empty list is not meant to happen and
// reads as a gathering of nothing.
ReaderError ReaderError::multiple(std::vector<ReaderError> errors) {
  if (errors.size() == 1) return std::move(errors.front());
  // custom leaves children_ empty, so is_multiple() is false for this error and at() adds
  // locations to it directly.
  if (errors.empty()) return custom("Multiple errors: ()");
  ReaderError error;
  error.children_ = std::move(errors);
  return error;
}

ReaderError ReaderError::with_span(tokens::Span span) && {
  if (!span_) span_ = span;
  return std::move(*this);
}

// Several errors carry no suffix of their own, so the location goes to each
// of them: every inner text then ends in it, as if each had been located.
ReaderError ReaderError::at(std::string_view location) && {
  if (is_multiple()) {
    for (ReaderError& child : children_) child = std::move(child).at(location);
  } else {
    // Put in front, so the location added last is read first: at("b") followed by at("a") renders
    // as " at a/b".
    locations_.insert(locations_.begin(), std::string(location));
  }
  return std::move(*this);
}

std::string ReaderError::text() const {
  std::string text;
  if (is_multiple()) {
    // locations_ stays empty on a gathering, since at() hands locations to the children, so
    // returning early drops nothing.
    text = "Multiple errors: (";
    for (std::size_t i = 0; i < children_.size(); ++i) {
      if (i > 0) text += ", ";
      text += children_[i].text();
    }
    text += ')';
    return text;
  }
  text = message_;
  for (std::size_t i = 0; i < locations_.size(); ++i) {
    text += i == 0 ? " at " : "/";
    text += locations_[i];
  }
  return text;
}

double jaro_winkler(std::string_view a, std::string_view b) {
  const std::vector<char32_t> left = meta_code_points(a);
  const std::vector<char32_t> right = meta_code_points(b);
  const double jaro = meta_jaro(left, right);
  // Only a score above 0.7 earns the bonus for a shared beginning. At 0.1 for each of at most 4
  // characters it closes no more than 40 percent of the gap to 1: martha and marhta share 3, and
  // 0.944 rises to about 0.961.
  if (jaro <= 0.7) return jaro;
  constexpr std::size_t longest_counted_prefix = 4;
  std::size_t prefix = 0;
  while (prefix < longest_counted_prefix && prefix < left.size() && prefix < right.size() &&
         left[prefix] == right[prefix]) {
    ++prefix;
  }
  return jaro + 0.1 * static_cast<double>(prefix) * (1.0 - jaro);
}

std::optional<ReaderError> Accumulator::finish() && {
  if (errors_.empty()) return std::nullopt;
  return ReaderError::multiple(std::move(errors_));
}

}  // namespace zarvo::meta
