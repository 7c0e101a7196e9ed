// Arbitrary-precision signed integers, for enum discriminants: literals of
// any size, negation, and the running count of a variant list.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::bigint {

class BigInt {
 public:
  BigInt() = default;  // zero
  static BigInt from_u64(std::uint64_t value);
  // The value of `digits` (no sign, prefix or separator) in radix 2, 8, 10
  // or 16, letters in either case; nothing for an empty text, another
  // radix or a character that is no digit of the radix.
  static std::optional<BigInt> parse(std::string_view digits, int radix);

  bool is_zero() const { return limbs_.empty(); }
  bool is_negative() const { return negative_; }
  // Decimal, with "-" in front of a negative value.
  std::string to_string() const;

  BigInt operator-() const;
  friend BigInt operator+(const BigInt& a, const BigInt& b);
  friend BigInt operator-(const BigInt& a, const BigInt& b);
  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);
  friend bool operator==(const BigInt& a, const BigInt& b) = default;

 private:
  // Magnitude in base 10^9, least significant limb first, without leading
  // zero limbs; zero has no limbs and is never negative.
  std::vector<std::uint32_t> limbs_;
  bool negative_ = false;
};

}  // namespace zarvo::bigint
