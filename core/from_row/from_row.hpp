// The `FromRow` derive's dispatcher: structs go to the row builder, enums
// and unions are refused.
#pragma once

#include "error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_row {

Result<tokens::TokenStream, error::Error> impl_from_row(const syntax::DeriveInput& input);

}  // namespace zarvo::from_row
