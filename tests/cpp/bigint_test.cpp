/*
 * Checks signed integers of any size mainly through their decimal text, so that results wider than
 * a built-in integer can be written down and compared. The parser takes bare digits only, so
 * signed operands come from one helper that parses the magnitude and then negates; the tests of
 * arithmetic and ordering build on it. Many rows sit on either side of 2^64, where a 64-bit value
 * would wrap.
 */
#include "platform/bigint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using zarvo::bigint::BigInt;

// The sign is cut off before parsing because the parser refuses it: "-5" parses "5" and negates
// the result. Text that does not parse records a failure and yields zero, so the calling test goes
// on and no empty optional is read.
BigInt big(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  auto value = BigInt::parse(negative ? text.substr(1) : text, 10);
  EXPECT_TRUE(value.has_value()) << text;
  BigInt result = value.value_or(BigInt());
  return negative ? -result : result;
}

// 2^64 is the first value that does not fit in 64 bits, and the one below it is the last that
// does.
constexpr const char* two_64 = "18446744073709551616";
constexpr const char* two_64_minus_1 = "18446744073709551615";

TEST(BigIntParse, ReadsDigitsInEachRadix) {
  struct Case {
    const char* digits;
    int radix;
    const char* decimal;
  };
  // Leading zeros vanish in the printed text, and letters count in either case: "aB" is 10 * 16 +
  // 11 = 171. The three long rows that give 2^64 spell it as 16^16, 2 * 8^21 and 2^64, so each
  // radix has to carry past 64 bits.
  const Case cases[] = {
      {"0", 10, "0"},
      {"000", 10, "0"},
      {"0007", 8, "7"},
      {"1000000000", 10, "1000000000"},
      {"999999999", 10, "999999999"},
      {"ff", 16, "255"},
      {"FF", 16, "255"},
      {"aB", 16, "171"},
      {"777", 8, "511"},
      {"1010", 2, "10"},
      {"ffffffffffffffff", 16, two_64_minus_1},
      {"10000000000000000", 16, two_64},
      {"2000000000000000000000", 8, two_64},
      {"10000000000000000000000000000000000000000000000000000000000000000", 2, two_64},
      {"340282366920938463463374607431768211456", 10, "340282366920938463463374607431768211456"},
  };
  for (const Case& c : cases) {
    auto value = BigInt::parse(c.digits, c.radix);
    // This has to stop the test, since the next lines dereference the optional.
    ASSERT_TRUE(value.has_value()) << c.digits;
    EXPECT_EQ(value->to_string(), c.decimal) << c.digits;
    EXPECT_FALSE(value->is_negative());
  }
}

TEST(BigIntParse, RefusesWhatIsNoDigitOfTheRadix) {
  struct Case {
    const char* digits;
    int radix;
  };
  // A digit must be below the radix, so "8" fails in radix 8. "12" would be good digits in radix
  // 3, so that row shows the radix itself being refused. Signs, separators, prefixes and empty
  // text are refused too.
  const Case cases[] = {
      {"", 10},    {"12a", 10}, {"2", 2},   {"8", 8},  {"g", 16},
      {"1_0", 10}, {"-1", 10},  {"+1", 10}, {"12", 3}, {"0x1", 16},
  };
  for (const Case& c : cases) EXPECT_FALSE(BigInt::parse(c.digits, c.radix).has_value()) << c.digits;
}

TEST(BigIntFromU64, KeepsEveryValue) {
  for (std::uint64_t value :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{999'999'999}, std::uint64_t{1'000'000'000},
        std::uint64_t{1'000'000'000'000'000'000}, std::numeric_limits<std::uint64_t>::max()}) {
    EXPECT_EQ(BigInt::from_u64(value).to_string(), std::to_string(value));
  }
  // Zero made from an integer must equal the default value, so that either can stand for zero.
  EXPECT_EQ(BigInt::from_u64(0), BigInt());
  EXPECT_TRUE(BigInt::from_u64(0).is_zero());
}

TEST(BigIntArithmetic, AddsAndSubtractsAcrossSignsAndLimbs) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    const char* result;
  };
  // With mixed signs the smaller magnitude comes off the larger, whose sign stays: 3 + -5 gives 5
  // - 3 = 2, printed as "-2". The rows around 2^64 and 10^18 make a carry or borrow run through
  // the whole number.
  const Case cases[] = {
      {two_64_minus_1, '+', "1", two_64},
      {two_64, '-', "1", two_64_minus_1},
      {"18446744073709551614", '+', "1", two_64_minus_1},
      {"999999999999999999", '+', "1", "1000000000000000000"},
      {"1000000000000000000", '-', "1", "999999999999999999"},
      {"0", '-', "1", "-1"},
      {"-5", '+', "3", "-2"},
      {"3", '+', "-5", "-2"},
      {"-5", '+', "5", "0"},
      {"-5", '-', "-5", "0"},
      {"-1", '+', "-1", "-2"},
      {"-1", '-', "1", "-2"},
      {"5", '-', "-5", "10"},
      {"-"
       "18446744073709551616",
       '+', two_64_minus_1, "-1"},
      {"1", '-', two_64, "-18446744073709551615"},
  };
  for (const Case& c : cases) {
    BigInt result = c.op == '+' ? big(c.a) + big(c.b) : big(c.a) - big(c.b);
    EXPECT_EQ(result.to_string(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    // Comparing values as well as text can show a difference that printing hides.
    EXPECT_EQ(result, big(c.result)) << c.a << ' ' << c.op << ' ' << c.b;
  }
}

TEST(BigIntArithmetic, NegationHasNoNegativeZero) {
  EXPECT_EQ(-BigInt(), BigInt());
  EXPECT_FALSE((-BigInt()).is_negative());
  // Here zero comes from cancelling two magnitudes rather than from negation, and the sign must be
  // dropped there too.
  EXPECT_FALSE((big("-5") + big("5")).is_negative());
  EXPECT_EQ((-big("7")).to_string(), "-7");
  EXPECT_EQ(-(-big(two_64)), big(two_64));
}

TEST(BigIntCompare, OrdersBySignThenMagnitude) {
  // The entries must stay strictly ascending and distinct, because the expected result is taken
  // from their positions.
  const char* ascending[] = {"-18446744073709551616",
                             "-18446744073709551615",
                             "-1000000000",
                             "-2",
                             "-1",
                             "0",
                             "1",
                             "2",
                             "65535",
                             "1000000000",
                             two_64_minus_1,
                             two_64};
  for (const char* a : ascending) {
    for (const char* b : ascending) {
      // The search compares pointers, not text, which works because a and b are copied out of this
      // same array. Comparing the two positions then gives the expected order: "-2" at index 3
      // against "0" at index 5 is less.
      auto expected =
          std::find_if(std::begin(ascending), std::end(ascending), [&](const char* t) { return t == a; }) <=>
          std::find_if(std::begin(ascending), std::end(ascending), [&](const char* t) { return t == b; });
      EXPECT_EQ(big(a) <=> big(b), expected) << a << " <=> " << b;
    }
  }
  EXPECT_EQ(std::min(big("-3"), big("2")), big("-3"));
  EXPECT_EQ(std::max(big("-3"), big("2")), big("2"));
}

}  // namespace
