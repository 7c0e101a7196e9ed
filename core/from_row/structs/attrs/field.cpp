#include "from_row/structs/attrs/field.hpp"

#include "options/reader.hpp"

namespace zarvo::from_row::structs::attrs::field {

namespace {

constexpr options::Key<Zarvo> row_field_keys[] = {
    {"json", &Zarvo::json},                          // json
    {"rename", &Zarvo::rename},                      // rename = "column"
    {"deserialize_with", &Zarvo::deserialize_with},  // deserialize_with = path::to::function
    {"serialize_with", &Zarvo::serialize_with},      // serialize_with = path::to::function
};

}  // namespace

Result<Zarvo, meta::ReaderError> Zarvo::read(const std::vector<syntax::Attribute>& attrs) {
  return options::read(attrs, row_field_keys);
}

// The value of `json` counts, not whether it was written. A conversion of
// one's own and the `Deserialized` wrapper can't both apply.
std::optional<error::Error> Zarvo::validate() const {
  if (!json.value) return std::nullopt;
  if (deserialize_with) {
    return error::Error::conflict(error::Kind::ConflictingRowOptions, json.span, deserialize_with->span);
  }
  if (serialize_with) {
    return error::Error::conflict(error::Kind::ConflictingRowOptions, json.span, serialize_with->span);
  }
  return std::nullopt;
}

}  // namespace zarvo::from_row::structs::attrs::field
