/*
 * Runs source text through the lexer and checks the tokens, spans and errors that come out. Valid
 * text goes through `lex_valid`, which hands back the stream itself, and the table compares that
 * stream's rendering with a literal. Text that must fail goes through `lex`, whose result is a
 * variant that holds a `LexError` on refusal. The last tests check the identifier helpers on bare
 * strings, without lexing.
 */
#include "platform/lexer.hpp"

#include <gtest/gtest.h>

#include <variant>

using zarvo::lexer::lex;
using zarvo::lexer::lex_valid;
using zarvo::tokens::to_string;

namespace {

struct LexCase {
  const char* source;
  const char* tokens;  // rendering: joint punctuation glued to what follows
};

class LexTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexTable, LexesAsTheCompilerDoes) {
  EXPECT_EQ(to_string(lex_valid(GetParam().source)), GetParam().tokens) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, LexTable,
    ::testing::Values(LexCase{"a::b", "a :: b"}, LexCase{"x => y", "x => y"}, LexCase{">>::", ">>::"},
                      LexCase{"'a: 'static", "'a : 'static"}, LexCase{"&'a T", "& 'a T"},
                      LexCase{"r#type r#match", "r#type r#match"},
                      LexCase{"1.5 1. 1.foo 1..2 0x1F_u8 1e-3 2f32",
                              "1.5 1. 1 . foo 1 .. 2 0x1F_u8 1e-3 2f32"},
                      LexCase{"b'a' b\"x\" br#\"y\"# c\"z\" r\"w\" 'c' '\\n' '\\''",
                              "b'a' b\"x\" br#\"y\"# c\"z\" r\"w\" 'c' '\\n' '\\''"},
                      LexCase{"/// doc\nstruct S;", "# [ doc = r\" doc\" ] struct S ;"},
                      LexCase{"//! inner\n//// plain\n/* c /* nested */ */ x", "# ! [ doc = r\" inner\" ] x"},
                      LexCase{"/** block */ /**/ /*** no */", "# [ doc = r\" block \" ]"},
                      LexCase{"/// say \"hi\"#", "# [ doc = r##\" say \"hi\"#\"## ]"},
                      LexCase{"a+//c\n=", "a + ="}, LexCase{"f(x)[0]{}", "f ( x ) [ 0 ] {}"},
                      LexCase{"\"esc \\\" quote\"suffix", "\"esc \\\" quote\"suffix"},
                      LexCase{"_ __x é", "_ __x é"}));

TEST(Lexer, RefusesWhatTheCompilerRefuses) {
  for (const char* bad : {"(", ")", "(]", "\"open", "/* open", "'", "r#crate", "\\"}) {
    EXPECT_TRUE(std::holds_alternative<zarvo::lexer::LexError>(lex(bad))) << bad;
  }
}

// A group takes three numbers in a row, whole, open and close, before its content is numbered: 1,
// 2 and 3 here, so `b` gets 4 and `c` 5.
TEST(Lexer, NumbersSpansAsTheBridgeDoes) {
  auto stream = lex_valid("a (b) c", true);
  ASSERT_EQ(stream.size(), 3u);
  EXPECT_EQ(stream[0].span, 0u);
  EXPECT_EQ(stream[1].span, 1u);
  EXPECT_EQ(stream[1].open, 2u);
  EXPECT_EQ(stream[1].close, 3u);
  EXPECT_EQ(stream[1].stream[0].span, 4u);
  EXPECT_EQ(stream[2].span, 5u);
}

TEST(Lexer, DeepNestingIsRefusedBeyondTheLimit) {
  const std::size_t limit = zarvo::tokens::max_group_depth;
  std::string ok = std::string(limit, '(') + std::string(limit, ')');
  EXPECT_NO_THROW(lex_valid(ok));
  std::string deep = std::string(limit + 1, '(') + std::string(limit + 1, ')');
  EXPECT_TRUE(std::holds_alternative<zarvo::lexer::LexError>(lex(deep)));
}

TEST(Lexer, IdentifierCheck) {
  // A combining mark or a digit of another script may continue a name but not start it, hence `a٣`
  // here and `٣a` below.
  for (const char* good :
       {"a", "_", "r#type", "crate", "Self", "_1st", "FooIr", "été", "日本", "a٣", "Ⅻ", "नमस्ते", "e\u0301"}) {
    EXPECT_TRUE(zarvo::lexer::is_identifier(good)) << good;
  }
  for (const char* bad :
       {"", "1ST_FIELD", "a b", "a::b", "a-b", "r#crate", "'a", "a½", "x²", "٣a", "\u0301e"}) {
    EXPECT_FALSE(zarvo::lexer::is_identifier(bad)) << bad;
  }
}

// Generated names that would start with a digit, of any script, get an
// underscore; others are left alone, including those no underscore mends.
TEST(Lexer, IdentifierStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"11_FIELD", "_11_FIELD"}, {"٣_FIELD", "_٣_FIELD"},    {"1st_ir", "_1st_ir"},
      {"ID_FIELD", "ID_FIELD"},  {"_11_FIELD", "_11_FIELD"}, {"x²_ir", "x²_ir"},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(zarvo::lexer::with_identifier_start(name), expected) << name;
}

}  // namespace
