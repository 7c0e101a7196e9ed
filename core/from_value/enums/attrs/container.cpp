#include "from_value/enums/attrs/container.hpp"

#include "options/reader.hpp"

namespace zarvo::from_value::enums::attrs::container {

namespace {

constexpr options::Key<Zarvo> enum_keys[] = {
    {"crate_name", &Zarvo::crate_name},                                    // crate_name = "zarvo"
    {"rename_all", &Zarvo::rename_all},                                    // rename_all = "snake_case"
    {"allow_invalid_discriminants", &Zarvo::allow_invalid_discriminants},  // allow_invalid_discriminants
    {"allow_sparse_enum", &Zarvo::allow_sparse_enum},                      // allow_sparse_enum
    {"allow_suboptimal_repr", &Zarvo::allow_suboptimal_repr},              // allow_suboptimal_repr
    {"is_integer", &Zarvo::is_integer},                                    // is_integer
    {"is_string", &Zarvo::is_string},                                      // is_string
};

}  // namespace

Result<Zarvo, meta::ReaderError> Zarvo::read(const std::vector<syntax::Attribute>& attrs) {
  return options::read(attrs, enum_keys);
}

// Only the values count: `is_integer = false` beside `is_string` is the
// string mode.
std::optional<error::Error> Zarvo::validate() const {
  // Both spans go into the error, so it can point at the two options. Neither flag being true is
  // no conflict: that is the default mode, which accepts names and numbers.
  if (is_integer.value && is_string.value) {
    return error::Error::conflict(error::Kind::ConflictingValueOptions, is_integer.span, is_string.span);
  }
  return std::nullopt;
}

}  // namespace zarvo::from_value::enums::attrs::container
