/*
 * Checks the conversion of names between case styles, which splits a name into words, cases each
 * word and joins them. The first table pins down the split, and the later ones the casing and
 * joining. Those later tables can hold the converters as plain function pointers because they all
 * share one signature.
 */
#include "platform/case.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zarvo::case_conv::to_camel;
using zarvo::case_conv::to_kebab;
using zarvo::case_conv::to_pascal;
using zarvo::case_conv::to_shouty_kebab;
using zarvo::case_conv::to_shouty_snake;
using zarvo::case_conv::to_snake;

// The snake case shows the word split alone.
TEST(CaseWords, SplitsAtCaseChangesAndSeparators) {
  struct Case {
    const char* name;
    const char* snake;
  };
  // In a run of capitals followed by a lower-case letter, the last capital begins the next word:
  // "JSONValue" splits into JSON and Value. Digits never start a word here; they carry on the case
  // before them, so in "ABC123Def" the run of capitals reaches up to the D, which then opens
  // "def".
  const Case cases[] = {
      {"UserId", "user_id"},
      {"user_id", "user_id"},
      {"JSONValue", "json_value"},
      {"IOErrorKind", "io_error_kind"},
      {"RGBColor", "rgb_color"},
      {"XMLNode", "xml_node"},
      {"HTTPServer", "http_server"},
      {"a1B", "a1_b"},  // a digit keeps the lower mode
      {"Version2Beta", "version2_beta"},
      {"ABC123Def", "abc123_def"},  // and the upper mode
      {"a1b", "a1b"},
      {"ID", "id"},
      {"A", "a"},
      {"aB", "a_b"},
      {"AbC", "ab_c"},
      {"__foo__bar", "foo_bar"},  // empty pieces give no word
      {"foo__", "foo"},
      {"a.b  c", "a_b_c"},
      {"_1st", "1st"},
      {"café_Olé", "café_olé"},
      {"ÀÉÎ_Öz", "àéî_öz"},
      {"", ""},
      {"__", ""},
      {"_-_", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(to_snake(c.name), c.snake) << c.name;
}

TEST(CaseJoin, EachRuleCasesAndJoinsTheWords) {
  struct Case {
    std::string (*convert)(std::string_view);
    const char* name;
    const char* expected;
  };
  // Each word is cased afresh instead of keeping its capitals, which is why "ID" becomes "Id" and
  // "JSONValue" becomes "JsonValue". Separators at either end of the name leave no trace in the
  // result.
  const Case cases[] = {
      {to_pascal, "user_id", "UserId"},
      {to_pascal, "ID", "Id"},
      {to_pascal, "JSONValue", "JsonValue"},
      {to_pascal, "__a_b__", "AB"},
      {to_camel, "user_id", "userId"},
      {to_camel, "ID", "id"},
      {to_camel, "UserIdKey", "userIdKey"},
      {to_camel, "__user_id", "userId"},  // the first word even after a cut
      {to_kebab, "UserId", "user-id"},
      {to_kebab, "a_b_c", "a-b-c"},
      {to_shouty_snake, "created_at", "CREATED_AT"},
      {to_shouty_snake, "userId", "USER_ID"},
      {to_shouty_snake, "_1st", "1ST"},
      {to_shouty_kebab, "user_id", "USER-ID"},
      {to_shouty_kebab, "XMLNode", "XML-NODE"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.convert(c.name), c.expected) << c.name;
}

// Camel case treats the first word differently from the rest, so a name without any word is an
// edge case for it as well as for the joining separators.
TEST(CaseJoin, NoLetterOrDigitGivesTheEmptyText) {
  for (auto convert : {to_pascal, to_camel, to_snake, to_kebab, to_shouty_snake, to_shouty_kebab}) {
    EXPECT_EQ(convert("___"), "");
    EXPECT_EQ(convert(""), "");
  }
}

TEST(CaseUnicode, FullMappingsAndTheWordFinalSigma) {
  struct Case {
    std::string (*convert)(std::string_view);
    const char* name;
    const char* expected;
  };
  // Casing can change the length of the text, so it cannot be done in place, character for
  // character. In "ßa" the first character becomes "SS" and only the rest is lower-cased. Whether
  // a sigma is final is decided within its word, before joining: "ΑΣ_ΒΑΣ" gives "αςΒας", where the
  // first ς is followed by another letter in the result.
  const Case cases[] = {
      {to_shouty_snake, "straße", "STRASSE"},  // one character, two letters
      {to_pascal, "ßa", "SSa"},
      {to_snake, "Straße", "straße"},
      {to_snake, "ΣΑΣ", "σας"},  // sigma ending the word
      {to_snake, "ΑΣΑ", "ασα"},  // not ending it
      {to_snake, "ΟΔΟΣ_ΟΔΟΣ", "οδος_οδος"},
      {to_snake, "Σ", "ς"},   // the word's last character
      {to_pascal, "Σ", "Σ"},  // first character: upper-cased
      {to_pascal, "ΑΣ", "Ας"},
      {to_camel, "ΑΣ_ΒΑΣ", "αςΒας"},
      {to_shouty_snake, "οδος", "ΟΔΟΣ"},
      {to_snake, "\u0130x", "i\u0307x"},  // İ lowers to two characters
  };
  for (const Case& c : cases) EXPECT_EQ(c.convert(c.name), c.expected) << c.name;
}

}  // namespace
