/*
 * Works out a discriminant by walking down the expression to its literal and applying the minus
 * signs on the way back up. The helpers return an empty optional for a literal they can't use, and
 * the walk turns that into an error at the expression it stands on.
 */
#include "from_value/enums/misc.hpp"

#include <optional>
#include <string_view>

#include "platform/literal.hpp"

namespace zarvo::from_value::enums::misc {

namespace {

using bigint::BigInt;

std::optional<BigInt> integer_literal_value(std::string_view text) {
  // A literal made by a macro from a negative number arrives as one token.
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::optional<literal::IntegerParts> parts = literal::integer_parts(text);
  if (!parts) return std::nullopt;
  std::optional<BigInt> value = BigInt::parse(parts->digits, parts->radix);
  if (value && negative) *value = -*value;
  return value;
}

std::optional<BigInt> discriminant_literal_value(const tokens::Token& token) {
  if (!token.is_literal()) return std::nullopt;  // true and false
  std::string_view text = token.text;
  std::string_view unsigned_text = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  std::optional<literal::Kind> kind = literal::kind_of(unsigned_text);
  if (kind == literal::Kind::Int) return integer_literal_value(text);
  // Equal sizes mean that no minus was cut off, so a minus and a byte literal fused into one token
  // are refused. A minus that is its own operator goes through get_discriminant instead, where
  // -b'a' gives -97.
  if (kind == literal::Kind::Byte && unsigned_text.size() == text.size()) {
    if (std::optional<unsigned char> byte = literal::byte_value(text)) return BigInt::from_u64(*byte);
  }
  return std::nullopt;
}

error::Error unsupported_discriminant(const syntax::Expr& expr) {
  return error::Error(error::Kind::UnsupportedDiscriminant, expr.range.span());
}

}  // namespace

Result<bigint::BigInt, error::Error> get_discriminant(const syntax::Expr& expr) {
  switch (expr.kind) {
    case syntax::ExprKind::Group: return get_discriminant(expr.operand());
    case syntax::ExprKind::Lit:
      if (std::optional<BigInt> value = discriminant_literal_value(*expr.token)) return *value;
      return unsupported_discriminant(expr);
    case syntax::ExprKind::Unary: {
      // The operand goes first, so an error inside it is reported at the inner part. Only then is
      // an operator other than minus refused, at the whole expression. Signs cancel out: - -3
      // gives 3.
      auto operand = get_discriminant(expr.operand());
      if (!operand.ok()) return operand;
      if (expr.unary_op == syntax::UnaryOp::Neg) return -operand.value();
      return unsupported_discriminant(expr);
    }
    default: return unsupported_discriminant(expr);
  }
}

}  // namespace zarvo::from_value::enums::misc
