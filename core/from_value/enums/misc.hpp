// Evaluation of a variant's explicit discriminant.
#pragma once

#include "error.hpp"
#include "platform/bigint.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::from_value::enums::misc {

// The value of an integer or byte literal, possibly under unary minus signs
// and invisible groups, of any size. Anything else, parentheses and named
// constants included, is UnsupportedDiscriminant at the part that is not
// understood. Never aborts.
Result<bigint::BigInt, error::Error> get_discriminant(const syntax::Expr& expr);

}  // namespace zarvo::from_value::enums::misc
