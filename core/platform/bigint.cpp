#include "platform/bigint.hpp"

#include <algorithm>

namespace zarvo::bigint {

namespace {

using Limbs = std::vector<std::uint32_t>;

constexpr std::uint32_t limb_base = 1'000'000'000;
constexpr int limb_digits = 9;

void trim_limbs(Limbs& limbs) {
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

std::strong_ordering compare_magnitudes(const Limbs& a, const Limbs& b) {
  // More limbs means a larger number only because both inputs are trimmed.
  if (a.size() != b.size()) return a.size() <=> b.size();
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] <=> b[i];
  }
  return std::strong_ordering::equal;
}

Limbs add_magnitudes(const Limbs& a, const Limbs& b) {
  Limbs sum;
  sum.reserve(std::max(a.size(), b.size()) + 1);
  std::uint32_t carry = 0;
  // A last carry runs the loop one limb past the longer input: {999999999} + {1} gives {0, 1}.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    // At most 999999999 * 2 + 1 = 1999999999, which fits in 32 bits.
    std::uint32_t limb = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    carry = limb >= limb_base ? 1 : 0;
    sum.push_back(limb - carry * limb_base);
  }
  return sum;
}

// a - b for a magnitude a not below b.
Limbs subtract_magnitudes(const Limbs& a, const Limbs& b) {
  Limbs difference = a;
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < difference.size(); ++i) {
    std::uint32_t take = borrow + (i < b.size() ? b[i] : 0);
    borrow = difference[i] < take ? 1 : 0;
    // {0, 1} - {1} borrows in the low limb, 0 + 1000000000 - 1 = 999999999, and leaves 0 in the
    // high one, which the trim then removes.
    difference[i] = difference[i] + borrow * limb_base - take;
  }
  trim_limbs(difference);
  return difference;
}

// limbs = limbs * factor + addend, for small factor and addend.
void multiply_add(Limbs& limbs, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs) {
    // Widened before multiplying, as a full limb times 16 overflows 32 bits.
    std::uint64_t value = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(value % limb_base);
    carry = value / limb_base;
  }
  while (carry != 0) {
    limbs.push_back(static_cast<std::uint32_t>(carry % limb_base));
    carry /= limb_base;
  }
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

BigInt BigInt::from_u64(std::uint64_t value) {
  BigInt result;
  for (; value != 0; value /= limb_base)
    result.limbs_.push_back(static_cast<std::uint32_t>(value % limb_base));
  return result;
}

std::optional<BigInt> BigInt::parse(std::string_view digits, int radix) {
  if (radix != 2 && radix != 8 && radix != 10 && radix != 16) return std::nullopt;
  if (digits.empty()) return std::nullopt;
  BigInt result;
  for (char c : digits) {
    int value = digit_value(c);
    if (value < 0 || value >= radix) return std::nullopt;
    // Shifts the digits so far by one place and adds the new one: "ff" in radix 16 goes 0, 15, 15
    // * 16 + 15 = 255. Leading zeros add no limb, so "000" is zero.
    multiply_add(result.limbs_, static_cast<std::uint32_t>(radix), static_cast<std::uint32_t>(value));
  }
  trim_limbs(result.limbs_);
  return result;
}

std::string BigInt::to_string() const {
  if (limbs_.empty()) return "0";
  std::string text = negative_ ? "-" : "";
  text += std::to_string(limbs_.back());
  for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
    std::string limb = std::to_string(limbs_[i]);
    // Every limb but the top one stands for nine digits, so its lost zeros are put back: {5, 1}
    // prints as 1000000005.
    text.append(limb_digits - limb.size(), '0');
    text += limb;
  }
  return text;
}

BigInt BigInt::operator-() const {
  BigInt result = *this;
  result.negative_ = !result.limbs_.empty() && !negative_;
  return result;
}

BigInt operator+(const BigInt& a, const BigInt& b) {
  BigInt result;
  if (a.negative_ == b.negative_) {
    result.limbs_ = add_magnitudes(a.limbs_, b.limbs_);
    result.negative_ = a.negative_;
  } else if (compare_magnitudes(a.limbs_, b.limbs_) >= 0) {
    result.limbs_ = subtract_magnitudes(a.limbs_, b.limbs_);
    result.negative_ = a.negative_;
  } else {
    result.limbs_ = subtract_magnitudes(b.limbs_, a.limbs_);
    result.negative_ = b.negative_;
  }
  // -5 + 5 takes the sign of its first operand and ends up without limbs; a negative zero would
  // not equal a default BigInt.
  if (result.limbs_.empty()) result.negative_ = false;
  return result;
}

BigInt operator-(const BigInt& a, const BigInt& b) { return a + -b; }

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
  if (a.negative_ != b.negative_)
    return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  std::strong_ordering magnitude = compare_magnitudes(a.limbs_, b.limbs_);
  return a.negative_ ? 0 <=> magnitude : magnitude;
}

}  // namespace zarvo::bigint
