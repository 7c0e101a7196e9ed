/*
 * Pins down the error values of the meta reader: their texts, locations, spans and "did you mean"
 * suggestions. Errors are built by the ReaderError factories, refined by chained with_span and at
 * calls, and joined either by ReaderError::multiple or by an Accumulator that is filled and then
 * finished. Comparing whole texts fixes wording, order and nesting together. The later tests check
 * jaro_winkler alone, then the suggestions that unknown_field draws from such scores.
 */
#include "platform/meta_error.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::meta {
namespace {

using tokens::Span;

// Order matters: `a` comes first in the joined text. The errors are moved in one by one because a
// braced vector initialiser would copy them, its elements being const.
std::vector<ReaderError> two(ReaderError a, ReaderError b) {
  std::vector<ReaderError> errors;
  errors.push_back(std::move(a));
  errors.push_back(std::move(b));
  return errors;
}

TEST(MetaErrorText, MessagesOfEachKind) {
  // `alpah` against `alpha` has five matches and one transposition, so Jaro is (1 + 1 + 4/5) / 3 =
  // 0.9333; the prefix `alp` lifts it to 0.9533. `foo` shares no character with either key and
  // scores 0.
  const std::array<std::string_view, 2> known = {"alpha", "beta"};
  struct Case {
    ReaderError error;
    std::string text;
  };
  const Case cases[] = {
      {ReaderError::unsupported_format("word"), "Unexpected meta-item format `word`"},
      {ReaderError::unexpected_type("int"), "Unexpected type `int`"},
      {ReaderError::unknown_value("snake"), "Unknown literal value `snake`"},
      {ReaderError::duplicate_field("is_integer"), "Duplicate field `is_integer`"},
      {ReaderError::unknown_field("foo", known), "Unknown field: `foo`"},
      {ReaderError::unknown_field("alpah", known), "Unknown field: `alpah`. Did you mean `alpha`?"},
      {ReaderError::unknown_field("x", {}), "Unknown field: `x`"},
      {ReaderError::name_value_unsupported("zarvo"),
       "Name-value arguments are not supported. Use #[zarvo(...)]"},
      {ReaderError::custom("expected identifier or literal"), "expected identifier or literal"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.text(), c.text);
    EXPECT_FALSE(c.error.is_multiple()) << c.text;
    EXPECT_FALSE(c.error.span().has_value()) << c.text;
  }
}

// Each at call puts its name in front of the earlier ones, so locations are added from the inside
// out: first `inner`, then `outer`, read as outer/inner.
TEST(MetaErrorText, LocationsOutermostFirst) {
  EXPECT_EQ(ReaderError::unsupported_format("word").at("crate_name").text(),
            "Unexpected meta-item format `word` at crate_name");
  EXPECT_EQ(ReaderError::unknown_value("yes").at("inner").at("outer").text(),
            "Unknown literal value `yes` at outer/inner");
}

TEST(MetaErrorText, MultipleJoinsInnerTextsWithTheirOwnLocations) {
  const std::array<std::string_view, 1> known = {"is_integer"};
  // The span given to the second error must not show up in the text; only its location does.
  ReaderError error =
      ReaderError::multiple(two(ReaderError::unknown_field("foo", known),
                                ReaderError::unexpected_type("int").with_span(Span::at(4)).at("is_integer")));
  EXPECT_TRUE(error.is_multiple());
  EXPECT_EQ(error.text(), "Multiple errors: (Unknown field: `foo`, Unexpected type `int` at is_integer)");
}

// A gathering inside another keeps its own brackets and is not flattened.
TEST(MetaErrorText, MultipleNests) {
  ReaderError inner = ReaderError::multiple(two(ReaderError::custom("a"), ReaderError::custom("b").at("k")));
  ReaderError outer = ReaderError::multiple(two(std::move(inner), ReaderError::custom("c")));
  EXPECT_EQ(outer.text(), "Multiple errors: (Multiple errors: (a, b at k), c)");
}

// The location travels down through nested gatherings. The error that already has `k` ends as
// outer/k, the others as plain outer, and the gathering itself prints no location.
TEST(MetaErrorText, LocationOnMultipleGoesToEveryInnerError) {
  ReaderError inner = ReaderError::multiple(two(ReaderError::custom("a"), ReaderError::custom("b").at("k")));
  ReaderError error = ReaderError::multiple(two(std::move(inner), ReaderError::custom("c"))).at("outer");
  EXPECT_EQ(error.text(), "Multiple errors: (Multiple errors: (a at outer, b at outer/k), c at outer)");
}

// A list of one gives back that error with its span and location intact, so callers need no
// special case for a single error.
TEST(MetaErrorMultiple, OneErrorStaysItselfAndNoneIsAnEmptyGathering) {
  std::vector<ReaderError> one;
  one.push_back(ReaderError::duplicate_field("rename").with_span(Span::at(3)).at("k"));
  ReaderError error = ReaderError::multiple(std::move(one));
  EXPECT_FALSE(error.is_multiple());
  EXPECT_EQ(error.text(), "Duplicate field `rename` at k");
  EXPECT_EQ(error.span(), Span::at(3));

  EXPECT_EQ(ReaderError::multiple({}).text(), "Multiple errors: ()");
}

// The first span wins, so outer code can offer a wider fallback span without losing the precise
// one set earlier.
TEST(MetaErrorSpan, SetOnlyWhenAbsent) {
  ReaderError error = ReaderError::custom("x").with_span(Span::at(1)).with_span(Span::at(2));
  EXPECT_EQ(error.span(), Span::at(1));

  ReaderError gathered =
      ReaderError::multiple(two(ReaderError::custom("a").with_span(Span::at(5)), ReaderError::custom("b")));
  // A gathering doesn't borrow a span from its inner errors, even when one of them has it. It can
  // still be given its own.
  EXPECT_FALSE(gathered.span().has_value());
  gathered = std::move(gathered).with_span(Span{7, 9});
  EXPECT_EQ(gathered.span(), (Span{7, 9}));
}

// Push order is kept in the joined text. finish is called on an rvalue, and the accumulator is not
// used after it.
TEST(MetaErrorAccumulator, FinishGivesNothingOneOrAllInOrder) {
  EXPECT_FALSE(Accumulator{}.finish().has_value());

  Accumulator single;
  single.push(ReaderError::unexpected_type("paren").with_span(Span::at(8)).at("is_integer"));
  std::optional<ReaderError> one = std::move(single).finish();
  ASSERT_TRUE(one.has_value());
  EXPECT_FALSE(one->is_multiple());
  EXPECT_EQ(one->span(), Span::at(8));
  EXPECT_EQ(one->text(), "Unexpected type `paren` at is_integer");

  Accumulator several;
  EXPECT_TRUE(several.empty());
  several.push(ReaderError::unexpected_type("int").with_span(Span::at(2)).at("is_integer"));
  several.push(ReaderError::duplicate_field("is_integer").with_span(Span::at(6)));
  several.push(ReaderError::unsupported_format("literal").with_span(Span::at(9)));
  EXPECT_FALSE(several.empty());
  std::optional<ReaderError> all = std::move(several).finish();
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(all->is_multiple());
  EXPECT_FALSE(all->span().has_value());
  EXPECT_EQ(all->text(),
            "Multiple errors: (Unexpected type `int` at is_integer, Duplicate field `is_integer`, "
            "Unexpected meta-item format `literal`)");
}

TEST(MetaJaroWinkler, Scores) {
  struct Case {
    std::string_view a;
    std::string_view b;
    double score;
  };
  // MARTHA/MARHTA: six matches, one transposition, Jaro (1 + 1 + 5/6) / 3 = 0.944444; three prefix
  // characters add 0.3 of the remaining 0.055556. DIXON/DICKSONX: the window is 8/2 - 1 = 3, so
  // the two X, five places apart, don't match; (4/5 + 4/8 + 1) / 3 = 0.766667, and the prefix DI
  // gives 0.813333.
  const Case cases[] = {
      {"", "", 1.0},
      {"abc", "", 0.0},
      {"same", "same", 1.0},
      {"abc", "xyz", 0.0},
      {"MARTHA", "MARHTA", 0.961111},
      {"DWAYNE", "DUANE", 0.84},
      {"DIXON", "DICKSONX", 0.813333},
      // The window of two characters is 0, so swapped neighbours don't match.
      {"ab", "ba", 0.0},
      // Jaro 2/3 is not above 0.7: the common prefix adds nothing.
      {"ab", "ac", 0.666667},
      // Only four characters of a longer common prefix count.
      {"abcdefgh", "abcdefgx", 0.95},
      // Characters, not bytes: é is one of four.
      {"caf\xc3\xa9", "cafe", 0.883333},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(jaro_winkler(c.a, c.b), c.score, 1e-6) << c.a << " / " << c.b;
    // The score must not depend on the argument order.
    EXPECT_NEAR(jaro_winkler(c.b, c.a), c.score, 1e-6) << c.b << " / " << c.a;
  }
}

// 0xff and 0xfe never occur in valid UTF-8. Were both turned into one replacement character, the
// second pair would wrongly score 1.0.
TEST(MetaJaroWinkler, StrayBytesCompareByValue) {
  EXPECT_DOUBLE_EQ(jaro_winkler("a\xff", "a\xff"), 1.0);
  EXPECT_LT(jaro_winkler("a\xff", "a\xfe"), 1.0);
}

constexpr std::array<std::string_view, 7> enum_container_keys = {
    "crate_name", "rename_all", "allow_invalid_discriminants", "allow_sparse_enum", "allow_suboptimal_repr",
    "is_integer", "is_string"};
// Variants take `rename` where the container list has `rename_all`, so a key used at the wrong
// level has a close neighbour to suggest.
constexpr std::array<std::string_view, 3> enum_variant_keys = {"rename", "explicit_invalid",
                                                               "allow_invalid_discriminants"};
constexpr std::array<std::string_view, 4> tuple_struct_keys = {"crate_name", "bound", "deserialize_with",
                                                               "serialize_with"};
constexpr std::array<std::string_view, 4> row_container_keys = {"crate_name", "rename_all", "table_name",
                                                                "bound"};
constexpr std::array<std::string_view, 4> row_field_keys = {"json", "rename", "deserialize_with",
                                                            "serialize_with"};

TEST(MetaSuggestion, RealKeyLists) {
  struct Case {
    std::span<const std::string_view> keys;
    std::string_view key;
    std::string text;
  };
  // `crate` is a prefix of `crate_name`: Jaro (1 + 5/10 + 1) / 3 = 0.8333, raised to 0.9 by four
  // prefix characters. `rename` and `rename_all` reach 0.92 in either direction.
  const Case cases[] = {
      {enum_container_keys, "is_integr", "Unknown field: `is_integr`. Did you mean `is_integer`?"},
      {enum_container_keys, "crate", "Unknown field: `crate`. Did you mean `crate_name`?"},
      {enum_container_keys, "string", "Unknown field: `string`"},
      {enum_container_keys, "explicit_invalid", "Unknown field: `explicit_invalid`"},
      {enum_container_keys, "true", "Unknown field: `true`"},
      {enum_variant_keys, "rename_all", "Unknown field: `rename_all`. Did you mean `rename`?"},
      {enum_variant_keys, "crate_name", "Unknown field: `crate_name`"},
      {tuple_struct_keys, "crate", "Unknown field: `crate`. Did you mean `crate_name`?"},
      {tuple_struct_keys, "deserialize", "Unknown field: `deserialize`. Did you mean `deserialize_with`?"},
      {row_container_keys, "table", "Unknown field: `table`. Did you mean `table_name`?"},
      {row_container_keys, "rename", "Unknown field: `rename`. Did you mean `rename_all`?"},
      {row_field_keys, "rename_all", "Unknown field: `rename_all`. Did you mean `rename`?"},
      {row_field_keys, "deserialize", "Unknown field: `deserialize`. Did you mean `deserialize_with`?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReaderError::unknown_field(c.key, c.keys).text(), c.text);
  }
}

// `string` finds all six characters in `is_string`, but its `i` pairs with the leading one. That
// puts four matches out of order, two transpositions: (6/6 + 6/9 + 4/6) / 3 = 0.777778, with no
// common prefix to raise it.
TEST(MetaSuggestion, ScoresBehindTheRealCases) {
  // "string" is kept from `is_string` by its own score, not by a better key.
  EXPECT_NEAR(jaro_winkler("string", "is_string"), 0.777778, 1e-6);
  // Three of six matches out of order: 1.5 transpositions. Rounding that down
  // to 1 would lift the score to 0.811 and suggest `rename`.
  EXPECT_NEAR(jaro_winkler("crate_name", "rename"), 0.783333, 1e-6);
}

TEST(MetaSuggestion, HighestWinsAndTiesGoToTheFirstDeclared) {
  // `abcx` is declared first but scores only 0.808. The other two tie at 0.942857, so declaration
  // order decides between them.
  const std::array<std::string_view, 3> keys = {"abcx", "abcdefy", "abcdefx"};
  EXPECT_EQ(ReaderError::unknown_field("abcdefz", keys).text(),
            "Unknown field: `abcdefz`. Did you mean `abcdefy`?");
  const std::array<std::string_view, 2> reversed = {"abcdefx", "abcdefy"};
  EXPECT_EQ(ReaderError::unknown_field("abcdefz", reversed).text(),
            "Unknown field: `abcdefz`. Did you mean `abcdefx`?");
  // `abcdefzz` scores 0.975 and beats the earlier key: order counts only between equal scores.
  const std::array<std::string_view, 2> weaker_first = {"abcdefx", "abcdefzz"};
  EXPECT_EQ(ReaderError::unknown_field("abcdefz", weaker_first).text(),
            "Unknown field: `abcdefz`. Did you mean `abcdefzz`?");
}

}  // namespace
}  // namespace zarvo::meta
