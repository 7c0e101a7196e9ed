// The enum derive's generator record: the variants as the builder left them
// (checked, numbered, perhaps sorted), the options and the representation,
// and the code that converts values into the enum and back.
#pragma once

#include <string>
#include <vector>

#include "from_value/enums/attrs/container.hpp"
#include "from_value/enums/attrs/repr.hpp"
#include "from_value/enums/attrs/variant.hpp"
#include "platform/bigint.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::enums {

struct EnumVariant {
  std::string name;  // the identifier as written, raw prefix kept; not renamed
  bigint::BigInt discriminant;
  attrs::variant::Zarvo attrs;
  tokens::Token ident;  // with its own span
};

struct Enum {
  std::vector<EnumVariant> variants;
  attrs::container::Zarvo attrs;
  attrs::container::EnumRepr int_repr = attrs::container::EnumRepr::default_repr();
  tokens::Token ident;  // with its own span

  // Appends the intermediate and parse-state types and the conversions.
  // Aborts with the crate errors before writing anything.
  void emit(tokens::TokenStream& out) const;
};

// The arms of the conversion from a value that take this variant: by name,
// by number, or both, as the mode says.
tokens::TokenStream variant_arms(const attrs::container::Zarvo& options, const tokens::Token& crate_ident,
                                 const tokens::Token& ir_ident, const tokens::Token& ir_parsed_ident,
                                 const tokens::Token& enum_ident, const EnumVariant& variant);

// The arm of the string-mode conversion into a value for this variant.
tokens::TokenStream string_value_arm(const attrs::container::Zarvo& options, const tokens::Token& enum_ident,
                                     const tokens::Token& crate_ident, const EnumVariant& variant);

}  // namespace zarvo::from_value::enums
