// Input at the limits: nesting 10,000 deep in groups, types and
// expressions, and very long enums and structs. Deep input must end in a
// clean compile error or the right expansion, never a crash; long input must
// expand, with output that grows in step with it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lib.hpp"
#include "limits_inputs.hpp"
#include "platform/lexer.hpp"
#include "platform/wire.hpp"

namespace {

using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

constexpr std::size_t deep = 10000;

enum class Derive { FromValue, FromRow };

std::string repeat(std::string_view text, std::size_t n) {
  std::string out;
  out.reserve(text.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += text;
  return out;
}

TokenStream expand(Derive derive, const TokenStream& input) {
  return derive == Derive::FromRow ? zarvo::lib::from_row(input) : zarvo::lib::from_value(input);
}

// Through the C entry as well, which decodes and encodes the same tokens.
std::vector<std::uint8_t> expand_bytes(Derive derive, const TokenStream& input) {
  const auto bytes = zarvo::wire::encode_input(input);
  const auto id = derive == Derive::FromRow ? zarvo::lib::Derive::FromRow : zarvo::lib::Derive::FromValue;
  ZarvoBuffer out = zarvo_derive_expand(static_cast<std::uint32_t>(id), bytes.data(), bytes.size());
  std::vector<std::uint8_t> result(out.data, out.data + out.len);
  zarvo_derive_free(out);
  return result;
}

bool is_compile_error(const TokenStream& out) { return out.size() >= 3 && out[0].is_ident("compile_error"); }

std::string error_message(const TokenStream& out) {
  return is_compile_error(out) && !out[2].stream.empty() ? out[2].stream[0].text : "";
}

std::size_t count_tokens(const TokenStream& stream) {
  std::size_t n = 0;
  for (const Token& t : stream) n += 1 + (t.is_group() ? count_tokens(t.stream) : 0);
  return n;
}

struct DeepCase {
  const char* name;
  Derive derive;
  std::string source;
  // The same item without the depth, for a deep input that expands: the
  // expansion must be the same (spans aside).
  std::string shallow;
};

std::vector<DeepCase> deep_cases() {
  const std::string row = "#[zarvo(crate_name = \"zarvo_common\")] struct S ";
  const std::string value = "#[zarvo(crate_name = \"zarvo_common\")] ";
  const std::string variant = value + "enum E { A = ";
  return {
      {"parenthesised field type", Derive::FromRow,
       row + "{ a: " + repeat("(", deep) + "u8" + repeat(")", deep) + " }", ""},
      {"parenthesised newtype field", Derive::FromValue,
       value + "struct N(" + repeat("(", deep) + "u8" + repeat(")", deep) + ");", ""},
      {"references", Derive::FromRow, row + "{ a: " + repeat("&", deep) + "u8 }", ""},
      {"generic arguments", Derive::FromRow,
       row + "{ a: " + repeat("Vec<", deep) + "u8" + repeat(">", deep) + " }", ""},
      {"tuples", Derive::FromRow, row + "{ a: " + repeat("(", deep) + "u8" + repeat(",)", deep) + " }", ""},
      {"arrays", Derive::FromRow, row + "{ a: " + repeat("[", deep) + "u8" + repeat("; 1]", deep) + " }", ""},
      {"bounds", Derive::FromRow,
       "#[zarvo(crate_name = \"zarvo_common\")] struct S<T: " + repeat("A<", deep) + "u8" +
           repeat(">", deep) + "> { a: T }",
       ""},
      {"negations of groups", Derive::FromValue,
       variant + repeat("-(", deep) + "1" + repeat(")", deep) + " }", ""},
      {"parenthesised discriminant", Derive::FromValue,
       variant + repeat("(", deep) + "1" + repeat(")", deep) + " }", ""},
      {"negations", Derive::FromValue, variant + repeat("- ", deep) + "1 }", ""},
      {"blocks", Derive::FromValue, variant + repeat("{", deep) + "1" + repeat("}", deep) + " }", ""},
      {"sum", Derive::FromValue, variant + "1" + repeat(" + 1", deep - 1) + " }", variant + "10000 }"},
      {"casts", Derive::FromValue, variant + "1" + repeat(" as u8", deep) + " }", ""},
      {"group in an attribute of the item", Derive::FromRow,
       "#[zarvo(crate_name = \"zarvo_common\")] #[doc(" + repeat("(", deep) + repeat(")", deep) +
           ")] struct S { a: u8 }",
       "#[zarvo(crate_name = \"zarvo_common\")] #[doc()] struct S { a: u8 }"},
      {"group in an attribute of a field", Derive::FromRow,
       row + "{ #[other(" + repeat("[", deep) + repeat("]", deep) + ")] a: u8 }",
       row + "{ #[other()] a: u8 }"},
      {"group in an option", Derive::FromRow,
       "#[zarvo(crate_name = \"zarvo_common\", x" + repeat("(", deep) + repeat(")", deep) +
           ")] struct S { a: u8 }",
       ""},
      {"group in a later newtype attribute", Derive::FromValue,
       value + "#[zarvo(" + repeat("{", deep) + repeat("}", deep) + ")] struct N(u8);",
       value + "#[zarvo()] struct N(u8);"},
  };
}

TEST(Limits, DeepNestingEndsInACleanErrorOrTheRightExpansion) {
  for (const DeepCase& c : deep_cases()) {
    SCOPED_TRACE(c.name);
    const TokenStream input = zarvo::lexer::lex_valid(c.source, true);
    const TokenStream out = expand(c.derive, input);
    ASSERT_FALSE(out.empty());
    if (is_compile_error(out)) {
      EXPECT_EQ(error_message(out).find("failed internally"), std::string::npos) << error_message(out);
    } else if (c.shallow.empty()) {
      ADD_FAILURE() << "expanded without an error: " << zarvo::tokens::to_string(out).substr(0, 300);
    } else {
      const TokenStream shallow = expand(c.derive, zarvo::lexer::lex_valid(c.shallow, true));
      EXPECT_EQ(zarvo::tokens::to_string(out), zarvo::tokens::to_string(shallow));
    }
    EXPECT_EQ(expand_bytes(c.derive, input), zarvo::wire::encode_output(out));
  }
}

// The token model refuses groups beyond its depth limit wherever tokens are
// built: the entry gets such a buffer only from a broken bridge.
TEST(Limits, BufferDeeperThanTheTokenLimitIsRefused) {
  TokenStream root;
  TokenStream* current = &root;
  for (std::size_t i = 0; i <= zarvo::tokens::max_group_depth; ++i) {
    current->push_back(Token::group(zarvo::tokens::Delimiter::Parenthesis, {}));
    current = &current->back().stream;
  }
  const auto bytes = zarvo::wire::encode_input(root);
  EXPECT_FALSE(zarvo::wire::decode_input(bytes.data(), bytes.size()));
  ZarvoBuffer out = zarvo_derive_expand(0, bytes.data(), bytes.size());
  const std::string text(reinterpret_cast<const char*>(out.data), out.len);
  zarvo_derive_free(out);
  EXPECT_NE(text.find("the token buffer is malformed"), std::string::npos);

  const std::string source =
      repeat("(", zarvo::tokens::max_group_depth + 1) + repeat(")", zarvo::tokens::max_group_depth + 1);
  EXPECT_TRUE(std::holds_alternative<zarvo::lexer::LexError>(zarvo::lexer::lex(source)));
}

using zarvo::limits::long_enum;
using zarvo::limits::long_struct;

// Ten times the variants give ten times the output, a little less for the
// fixed part; how long that takes is measured by bench/limits.cpp.
TEST(Limits, EnumOf65536VariantsExpandsInStep) {
  const TokenStream large = expand(Derive::FromValue, zarvo::lexer::lex_valid(long_enum(65536), true));
  const TokenStream small = expand(Derive::FromValue, zarvo::lexer::lex_valid(long_enum(6554), true));
  ASSERT_FALSE(is_compile_error(large)) << error_message(large);
  ASSERT_FALSE(is_compile_error(small)) << error_message(small);
  const double ratio = static_cast<double>(count_tokens(large)) / static_cast<double>(count_tokens(small));
  EXPECT_GT(ratio, 9.0);
  EXPECT_LT(ratio, 10.0);
}

// A row struct's output puts back, in each field's statement, every earlier
// field: it grows with the square of the field count, so that 5,000 fields
// would take some 300 million tokens. What is checked is that nothing grows
// faster than those pairs: over evenly spaced field counts the third
// difference of the output size is zero, and the second difference is the
// pairs' share alone.
TEST(Limits, RowOutputGrowsOnlyByItsPairwiseRollbacks) {
  auto size = [](std::size_t fields) {
    const TokenStream out = expand(Derive::FromRow, zarvo::lexer::lex_valid(long_struct(fields), true));
    EXPECT_FALSE(is_compile_error(out)) << error_message(out);
    return static_cast<long long>(count_tokens(out));
  };
  const long long s50 = size(50), s100 = size(100), s150 = size(150), s200 = size(200);
  EXPECT_EQ(s200 - 3 * s150 + 3 * s100 - s50, 0);
  // From one field to two, and from two to three, one and two rollbacks come in.
  const long long rollback = size(3) - 2 * size(2) + size(1);
  EXPECT_EQ(s150 - 2 * s100 + s50, rollback * 50 * 50);
}

}  // namespace
