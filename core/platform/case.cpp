#include "platform/case.hpp"

#include <cstddef>
#include <vector>

#include "platform/unicode.hpp"

namespace zarvo::case_conv {

namespace {

struct Word {
  std::size_t begin;
  std::size_t end;
};

// The case last seen in the current word; Boundary until a cased character has been passed.
enum class WordMode { Boundary, Lower, Upper };

// The words of every piece, in order, as index ranges into `chars`.
std::vector<Word> split_words(const std::u32string& chars) {
  std::vector<Word> words;
  std::size_t piece_begin = 0;
  while (piece_begin < chars.size()) {
    std::size_t piece_end = piece_begin;
    while (piece_end < chars.size() && unicode::is_alphanumeric(chars[piece_end])) ++piece_end;
    std::size_t word_begin = piece_begin;
    WordMode mode = WordMode::Boundary;
    for (std::size_t i = piece_begin; i < piece_end; ++i) {
      // The last character has no next one to compare, so it closes the word. An empty piece never
      // enters the loop, so doubled separators make no empty words.
      if (i + 1 == piece_end) {
        words.push_back({word_begin, piece_end});
        break;
      }
      char32_t c = chars[i];
      char32_t next = chars[i + 1];
      // A character without case, such as a digit, keeps the mode: in "a1B" the 1 stays Lower, so
      // the words are "a1" and "B".
      WordMode next_mode = unicode::is_lowercase(c)   ? WordMode::Lower
                           : unicode::is_uppercase(c) ? WordMode::Upper
                                                      : mode;
      if (next_mode == WordMode::Lower && unicode::is_uppercase(next)) {
        // Lower to upper cuts after the current character: "fooBar" gives "foo" and "Bar".
        words.push_back({word_begin, i + 1});
        word_begin = i + 1;
        mode = WordMode::Boundary;
      } else if (mode == WordMode::Upper && unicode::is_uppercase(c) && unicode::is_lowercase(next)) {
        // The last capital of a run belongs to the word after it: "HTTPServer" gives "HTTP" and
        // "Server". The range can't be empty, since mode is Upper only after an earlier character
        // of the same word.
        words.push_back({word_begin, i});
        word_begin = i;
        mode = WordMode::Boundary;
      } else {
        mode = next_mode;
      }
    }
    piece_begin = piece_end + 1;
  }
  return words;
}

enum class WordCase { Lower, Upper, Capital };

void append_lower(std::string& out, const std::u32string& chars, std::size_t begin, std::size_t end) {
  constexpr char32_t capital_sigma = 0x3A3;
  constexpr char32_t final_small_sigma = 0x3C2;
  for (std::size_t i = begin; i < end; ++i) {
    // A capital sigma at the end of a word takes the final small form, which a per-character
    // mapping can't know.
    if (chars[i] == capital_sigma && i + 1 == end) {
      unicode::append_utf8(out, final_small_sigma);
    } else {
      for (char32_t c : unicode::to_lower_full(chars[i])) unicode::append_utf8(out, c);
    }
  }
}

void append_upper(std::string& out, const std::u32string& chars, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    for (char32_t c : unicode::to_upper_full(chars[i])) unicode::append_utf8(out, c);
  }
}

void append_word(std::string& out, const std::u32string& chars, Word word, WordCase word_case) {
  switch (word_case) {
    case WordCase::Lower: append_lower(out, chars, word.begin, word.end); break;
    case WordCase::Upper: append_upper(out, chars, word.begin, word.end); break;
    case WordCase::Capital:
      append_upper(out, chars, word.begin, word.begin + 1);
      append_lower(out, chars, word.begin + 1, word.end);
      break;
  }
}

std::string join_words(std::string_view text, WordCase first_case, WordCase rest_case,
                       std::string_view separator) {
  std::u32string chars = unicode::decode(text);
  std::string out;
  // Only a guess at the room needed for separators; a longer result still grows as usual.
  out.reserve(text.size() + text.size() / 2);
  bool first = true;
  for (Word word : split_words(chars)) {
    if (!first) out += separator;
    append_word(out, chars, word, first ? first_case : rest_case);
    first = false;
  }
  return out;
}

}  // namespace

std::string to_pascal(std::string_view text) {
  return join_words(text, WordCase::Capital, WordCase::Capital, "");
}
std::string to_camel(std::string_view text) {
  return join_words(text, WordCase::Lower, WordCase::Capital, "");
}
std::string to_snake(std::string_view text) {
  return join_words(text, WordCase::Lower, WordCase::Lower, "_");
}
std::string to_kebab(std::string_view text) {
  return join_words(text, WordCase::Lower, WordCase::Lower, "-");
}
std::string to_shouty_snake(std::string_view text) {
  return join_words(text, WordCase::Upper, WordCase::Upper, "_");
}
std::string to_shouty_kebab(std::string_view text) {
  return join_words(text, WordCase::Upper, WordCase::Upper, "-");
}

}  // namespace zarvo::case_conv
