// The `FromValue` derive's dispatcher: enums and structs go to their
// builders, unions are refused.
#pragma once

#include "error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value {

Result<tokens::TokenStream, error::Error> impl_from_value(const syntax::DeriveInput& input);

Result<tokens::TokenStream, error::Error> impl_from_value_for_union(
    const std::vector<syntax::Attribute>& attrs, const tokens::Token& ident, const syntax::Generics& generics,
    const syntax::Data& data);

}  // namespace zarvo::from_value
