// Unicode text handling with the same answers as Rust's standard library:
// UTF-8 decoding and encoding, character properties and full case mappings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo::unicode {

inline constexpr char32_t replacement_character = 0xFFFD;

// The one UTF-8 decoder; the functions below and every other reader of
// UTF-8 build on it.
struct Decoded {
  char32_t c = 0;
  std::size_t length = 0;  // in bytes; 0 when no well-formed sequence starts there
};
// The well-formed sequence at byte `pos` (< text.size()): shortest form,
// no surrogate, nothing beyond U+10FFFF.
Decoded decode_at(std::string_view text, std::size_t pos);
// The length in bytes of the longest well-formed prefix of `text`: its size
// when all of it is valid UTF-8, else the offset of the first bad byte.
std::size_t valid_utf8_prefix(std::string_view text);

// Decodes the character at byte `pos` and moves `pos` past it. A byte that
// starts no well-formed sequence decodes alone, to U+FFFD.
char32_t decode_next(std::string_view text, std::size_t& pos);
std::u32string decode(std::string_view text);
// Appends `c` in UTF-8; a surrogate or a value beyond U+10FFFF as U+FFFD.
void append_utf8(std::string& out, char32_t c);
std::string encode(std::u32string_view chars);

// char::is_alphanumeric, char::is_lowercase, char::is_uppercase.
bool is_alphanumeric(char32_t c);
// Whether the compiler takes `c`, a character beyond ASCII, at the start of
// an identifier, or after it. Known for letters, digits and marks; the few
// other characters the compiler takes after the start (connector
// punctuation, some spacing marks) count as none.
bool is_ident_start(char32_t c);
bool is_ident_continue(char32_t c);
bool is_lowercase(char32_t c);
bool is_uppercase(char32_t c);

// How a character takes part in the final-sigma rule: the rule skips
// case-ignorable characters, then asks whether the next one is cased.
enum class SigmaRole : std::uint8_t {
  Ignorable,  // Case_Ignorable
  Cased,      // Cased and not Case_Ignorable
  Other,
};
SigmaRole sigma_role(char32_t c);

// The full mapping of one character: one to three characters.
struct CaseMapping {
  std::array<char32_t, 3> chars{};
  std::uint8_t size = 0;

  const char32_t* begin() const { return chars.data(); }
  const char32_t* end() const { return chars.data() + size; }
};

// char::to_lowercase and char::to_uppercase.
CaseMapping to_lower_full(char32_t c);
CaseMapping to_upper_full(char32_t c);

// str::to_lowercase, with its final-sigma rule, and str::to_uppercase.
std::string str_to_lowercase(std::string_view text);
std::string str_to_uppercase(std::string_view text);

}  // namespace zarvo::unicode
