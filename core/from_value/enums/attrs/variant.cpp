#include "from_value/enums/attrs/variant.hpp"

#include "options/reader.hpp"

namespace zarvo::from_value::enums::attrs::variant {

namespace {

constexpr options::Key<Zarvo> variant_keys[] = {
    {"rename", &Zarvo::rename},                                            // rename = "name"
    {"explicit_invalid", &Zarvo::explicit_invalid},                        // explicit_invalid
    {"allow_invalid_discriminants", &Zarvo::allow_invalid_discriminants},  // allow_invalid_discriminants
};

}  // namespace

Result<Zarvo, meta::ReaderError> Zarvo::read(const std::vector<syntax::Attribute>& attrs) {
  return options::read(attrs, variant_keys);
}

}  // namespace zarvo::from_value::enums::attrs::variant
