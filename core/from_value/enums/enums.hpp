// The enum builder: options, representation, discriminants, checks and
// warnings, then the generated code.
#pragma once

#include <vector>

#include "error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::enums {

Result<tokens::TokenStream, error::Error> impl_from_value_for_enum(
    const std::vector<syntax::Attribute>& attrs, const tokens::Token& ident, const syntax::Generics& generics,
    const std::vector<syntax::Variant>& variants);

}  // namespace zarvo::from_value::enums
