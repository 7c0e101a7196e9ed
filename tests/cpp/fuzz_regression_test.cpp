// Inputs that the fuzz targets in fuzz/ found to break a rule, cut down to
// what shows the fault.
#include <gtest/gtest.h>

#include <string>

#include "lib.hpp"
#include "platform/lexer.hpp"
#include "platform/literal.hpp"
#include "platform/unicode.hpp"

namespace {

using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

bool all_text_is_utf8(const TokenStream& stream) {
  for (const Token& t : stream) {
    std::size_t pos = 0;
    while (pos < t.text.size()) {
      const std::size_t start = pos;
      if (zarvo::unicode::decode_next(t.text, pos) == zarvo::unicode::replacement_character &&
          t.text.compare(start, pos - start, "\xEF\xBF\xBD") != 0) {
        return false;
      }
    }
    if (t.is_group() && !all_text_is_utf8(t.stream)) return false;
  }
  return true;
}

// A byte escape above 0x7F in a string literal gave a byte that broke the
// text's UTF-8, and from `crate_name` an identifier the compiler refuses.
TEST(FuzzRegression, ByteEscapesAbove7FAreNoText) {
  EXPECT_EQ(zarvo::literal::string_value("\"\\xed\""), std::nullopt);
  EXPECT_EQ(zarvo::literal::string_value("\"\\x7f\""), std::string("\x7f"));
  EXPECT_EQ(zarvo::literal::byte_value("b'\\xed'"), 0xED);

  const TokenStream out =
      zarvo::lib::from_value(zarvo::lexer::lex_valid("#[zarvo(crate_name = \"\\xed\")] struct N(u8);", true));
  ASSERT_GE(out.size(), 1u);
  EXPECT_TRUE(out[0].is_ident("compile_error")) << zarvo::tokens::to_string(out);
  EXPECT_TRUE(all_text_is_utf8(out));
}

// Text from option strings is lexed by the core: a character that the
// compiler would not take in an identifier must not end up inside one.
TEST(FuzzRegression, TextTheCompilerWouldNotLexIsRefused) {
  for (const char* source : {
           "#[zarvo(crate_name = \"zarvo_common\", bound = \"T: A\xC2\xA7\")] struct N<T>(T);",
           "#[zarvo(crate_name = \"\xE2\x80\x8F"
           "\")] struct N(u8);",
           // Alphanumeric, but no identifier character: "½", "²", and "٣" first.
           "#[zarvo(crate_name = \"zarvo_common\", bound = \"T\xC2\xBD: Copy\")] struct N<T>(T);",
           "#[zarvo(crate_name = \"zarvo\xC2\xB2\")] struct N(u8);",
           "#[zarvo(crate_name = \"\xD9\xA3"
           "a\")] struct N(u8);",
       }) {
    const TokenStream out = zarvo::lib::from_value(zarvo::lexer::lex_valid(source, true));
    ASSERT_GE(out.size(), 1u);
    EXPECT_TRUE(out[0].is_ident("compile_error")) << zarvo::tokens::to_string(out);
  }
}

}  // namespace
