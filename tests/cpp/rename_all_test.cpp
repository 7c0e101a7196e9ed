/*
 * Checks how RenameAll parses its option texts and how its rules rewrite names, using tables of
 * cases. The first two tests cover from_text with the accepted spellings and with near misses. The
 * third calls rename on the rule constants directly, so a parsing failure doesn't hide a renaming
 * one.
 */
#include "from_value/enums/attrs/rename_all.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zarvo::from_value::enums::attrs::container::RenameAll;

TEST(RenameAllFromText, AcceptsExactlyTheEightOptionTexts) {
  struct Case {
    const char* text;
    RenameAll rule;
  };
  const Case cases[] = {
      {"lowercase", RenameAll::LowerCase},
      {"UPPERCASE", RenameAll::UpperCase},
      {"PascalCase", RenameAll::PascalCase},
      {"camelCase", RenameAll::CamelCase},
      {"snake_case", RenameAll::SnakeCase},
      {"kebab-case", RenameAll::KebabCase},
      {"SCREAMING_SNAKE_CASE", RenameAll::ScreamingSnakeCase},
      {"SCREAMING-KEBAB-CASE", RenameAll::ScreamingKebabCase},
  };
  for (const Case& c : cases) {
    auto result = RenameAll::from_text(c.text);
    // An assertion, because value() on the next line needs an ok result; a failure here leaves the
    // later rows unchecked.
    ASSERT_TRUE(result.ok()) << c.text;
    EXPECT_EQ(result.value(), c.rule) << c.text;
  }
}

TEST(RenameAllFromText, RefusesEveryOtherText) {
  // Nothing is trimmed or case-folded: one stray space, one wrong capital or a swapped separator
  // is enough to be refused.
  for (const char* text : {"Snake_Case", "snake-case", "SNAKE_CASE", " snake_case", "snake_case ", "snake",
                           "Lowercase", "pascalcase", ""}) {
    auto result = RenameAll::from_text(text);
    ASSERT_FALSE(result.ok()) << text;
    // The message carries the refused text unchanged, so for " snake_case" the space must appear
    // after the opening backtick.
    EXPECT_EQ(result.error().text(), std::string("Unknown literal value `") + text + "`");
  }
}

TEST(RenameAllRename, AppliesTheRule) {
  struct Case {
    RenameAll rule;
    const char* name;
    const char* expected;
  };
  // A run of capitals splits before its last letter when a lower-case letter follows, so
  // "JSONValue" gives json and value. Upper-casing may lengthen a name (ß becomes SS), and a
  // capital sigma is lowered to ς at the end of a word but to σ elsewhere.
  const Case cases[] = {
      {RenameAll::SnakeCase, "JSONValue", "json_value"},
      {RenameAll::SnakeCase, "IOErrorKind", "io_error_kind"},
      {RenameAll::SnakeCase, "a1B", "a1_b"},
      {RenameAll::SnakeCase, "__foo__bar", "foo_bar"},
      {RenameAll::PascalCase, "user_id", "UserId"},
      {RenameAll::PascalCase, "ID", "Id"},
      {RenameAll::CamelCase, "user_id", "userId"},
      {RenameAll::CamelCase, "ID", "id"},
      {RenameAll::KebabCase, "UserId", "user-id"},
      {RenameAll::ScreamingSnakeCase, "userId", "USER_ID"},
      {RenameAll::ScreamingKebabCase, "user_id", "USER-ID"},
      // The whole-text rules change letter case only.
      {RenameAll::LowerCase, "user_Id", "user_id"},
      {RenameAll::UpperCase, "user_Id", "USER_ID"},
      {RenameAll::LowerCase, "__A__", "__a__"},
      {RenameAll::UpperCase, "groß", "GROSS"},
      {RenameAll::LowerCase, "ΟΔΟΣ_ΟΔΟΣ", "οδος_οδος"},
      {RenameAll::LowerCase, "ΣΑ", "σα"},
      // The converter rules drop a name without letters or digits whole.
      {RenameAll::SnakeCase, "__", ""},
      {RenameAll::PascalCase, "_", ""},
      {RenameAll::LowerCase, "__", "__"},
  };
  // The rule's number is printed with the name because "user_id" and others occur under several
  // rules.
  for (const Case& c : cases)
    EXPECT_EQ(c.rule.rename(c.name), c.expected) << int(c.rule.rule()) << " " << c.name;
}

}  // namespace
