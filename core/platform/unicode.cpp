/*
 * Decodes UTF-8 into code points, classifies and case-maps them by binary search in sorted tables,
 * and encodes the results again. decode_at judges what is well formed; valid_utf8_prefix stops at
 * the first sequence it refuses, while decode_next puts U+FFFD in its place and goes on, so the
 * string conversions accept malformed input. Output passes through append_utf8, which makes the
 * same scalar value check. Nothing is kept between calls: the caller's `pos` is the only cursor.
 */
#include "platform/unicode.hpp"

#include <algorithm>
#include <span>

#include "platform/unicode_tables.hpp"

namespace zarvo::unicode {

namespace {

constexpr char32_t capital_sigma = 0x3A3;
constexpr char32_t small_sigma = 0x3C3;
constexpr char32_t final_small_sigma = 0x3C2;

bool is_scalar_value(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// upper_bound finds the first range that starts beyond `c`, so only the range before it can hold
// `c`; there is none when `c` precedes the whole table. The emptiness test must come first, as
// back() needs an element.
bool in_ranges(std::span<const tables::Range> ranges, char32_t c) {
  if (ranges.empty() || c > ranges.back().last) return false;
  auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                [](char32_t value, const tables::Range& r) { return value < r.first; });
  return after != ranges.begin() && c <= std::prev(after)->last;
}

// Tries the runs, then the multi-character table, then maps `c` to itself. A code point inside a
// run's span but off its stride falls through: with first 0x100, stride 2 and delta 1, 0x102 gives
// 0x103, while 0x101 goes on to `multi`.
CaseMapping map_case(std::span<const tables::CaseRun> runs, std::span<const tables::CaseMulti> multi,
                     char32_t c) {
  CaseMapping mapping;
  auto run = std::upper_bound(runs.begin(), runs.end(), c,
                              [](char32_t value, const tables::CaseRun& r) { return value < r.first; });
  if (run != runs.begin()) {
    const tables::CaseRun& r = *std::prev(run);
    if (c <= r.last && (c - r.first) % r.stride == 0) {
      // Signed arithmetic lets a negative delta subtract: 0x61 with delta -32 gives 0x41.
      mapping.chars[0] = static_cast<char32_t>(static_cast<std::int64_t>(c) + r.delta);
      mapping.size = 1;
      return mapping;
    }
  }
  auto many = std::lower_bound(multi.begin(), multi.end(), c,
                               [](const tables::CaseMulti& m, char32_t value) { return m.from < value; });
  if (many != multi.end() && many->from == c) {
    for (char32_t to : many->to) {
      if (to != 0) mapping.chars[mapping.size++] = to;
    }
    return mapping;
  }
  mapping.chars[0] = c;
  mapping.size = 1;
  return mapping;
}

// Whether the first character that is not case-ignorable is cased.
template <typename Iterator>
bool case_ignorable_then_cased(Iterator begin, Iterator end) {
  for (auto it = begin; it != end; ++it) {
    SigmaRole role = sigma_role(*it);
    if (role != SigmaRole::Ignorable) return role == SigmaRole::Cased;
  }
  // Reached when the range is empty or wholly case-ignorable, which counts as no cased neighbour.
  return false;
}

void append_mapping(std::string& out, const CaseMapping& mapping) {
  for (char32_t c : mapping) append_utf8(out, c);
}

}  // namespace

Decoded decode_at(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length;
  char32_t c;
  char32_t min;
  if (lead < 0x80) {
    return {lead, 1};
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, min = 0x10000;
  } else {
    // 80 to BF only continue a sequence, C0 and C1 could begin only overlong forms, and F5 upward
    // would exceed U+10FFFF.
    return {};
  }
  // Must precede the loop, which reads `length` bytes unchecked. Since pos < text.size(), the
  // subtraction can't wrap.
  if (text.size() - pos < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return {};
    // For E2 82 AC, `c` goes from 2 to 0x82 to 0x20AC.
    c = (c << 6) | (next & 0x3F);
  }
  // Catches what the lead byte alone can't: E0 80 80 is overlong, ED A0 80 is a surrogate, and F4
  // 90 80 80 is 0x110000.
  if (c < min || !is_scalar_value(c)) return {};
  return {c, length};
}

std::size_t valid_utf8_prefix(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t length = decode_at(text, pos).length;
    // A zero length would leave `pos` in place and loop forever.
    if (length == 0) break;
    pos += length;
  }
  return pos;
}

char32_t decode_next(std::string_view text, std::size_t& pos) {
  const Decoded decoded = decode_at(text, pos);
  if (decoded.length == 0) {
    // Moving one byte guarantees progress and gives the following bytes their own chance: E2 82 41
    // decodes to U+FFFD, U+FFFD, "A".
    ++pos;
    return replacement_character;
  }
  pos += decoded.length;
  return decoded.c;
}

std::u32string decode(std::string_view text) {
  std::u32string chars;
  // Each character consumes at least one byte, so this capacity always suffices.
  chars.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) chars.push_back(decode_next(text, pos));
  return chars;
}

void append_utf8(std::string& out, char32_t c) {
  // Replaced before the width is chosen; a surrogate would otherwise go out as three bytes that
  // decode_at refuses.
  if (!is_scalar_value(c)) c = replacement_character;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) append_utf8(out, c);
  return out;
}

bool is_alphanumeric(char32_t c) { return in_ranges(tables::alphanumeric, c); }
bool is_ident_start(char32_t c) { return in_ranges(tables::ident_start, c); }
bool is_ident_continue(char32_t c) { return in_ranges(tables::ident_continue, c); }
bool is_lowercase(char32_t c) { return in_ranges(tables::lowercase, c); }
bool is_uppercase(char32_t c) { return in_ranges(tables::uppercase, c); }

SigmaRole sigma_role(char32_t c) {
  if (in_ranges(tables::case_ignorable, c)) return SigmaRole::Ignorable;
  if (in_ranges(tables::cased, c)) return SigmaRole::Cased;
  return SigmaRole::Other;
}

CaseMapping to_lower_full(char32_t c) { return map_case(tables::lower_runs, tables::lower_multi, c); }
CaseMapping to_upper_full(char32_t c) { return map_case(tables::upper_runs, tables::upper_multi, c); }

// Decodes everything first because a capital sigma depends on characters on both sides. The
// reverse walk skips `chars.size() - i` characters, so it starts just before the sigma. Neighbours
// are read from the undecorated input, not from the lowered output.
std::string str_to_lowercase(std::string_view text) {
  std::u32string chars = decode(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] != capital_sigma) {
      append_mapping(out, to_lower_full(chars[i]));
      continue;
    }
    // A capital sigma ends a word when a cased character comes before it
    // and none after it, case-ignorable ones skipped on both sides.
    bool word_final =
        case_ignorable_then_cased(chars.rbegin() + static_cast<std::ptrdiff_t>(chars.size() - i),
                                  chars.rend()) &&
        !case_ignorable_then_cased(chars.begin() + static_cast<std::ptrdiff_t>(i + 1), chars.end());
    // In "ΑΣ" the sigma has a cased letter before it and nothing after, so it becomes final; a
    // lone "Σ" has none before it and becomes the ordinary small sigma.
    append_utf8(out, word_final ? final_small_sigma : small_sigma);
  }
  return out;
}

// No mapping here depends on context, so characters are converted as they are decoded, without an
// intermediate buffer.
std::string str_to_uppercase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) append_mapping(out, to_upper_full(decode_next(text, pos)));
  return out;
}

}  // namespace zarvo::unicode
