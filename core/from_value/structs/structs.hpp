// The newtype builder: shape, options, then the generated code for a tuple
// struct with one field.
#pragma once

#include <vector>

#include "error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::structs {

Result<tokens::TokenStream, error::Error> impl_from_value_for_struct(
    const std::vector<syntax::Attribute>& attrs, const tokens::Token& ident, const syntax::Generics& generics,
    const tokens::Token& struct_token, const syntax::Fields& fields);

}  // namespace zarvo::from_value::structs
