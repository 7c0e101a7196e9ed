// A row field's options, read from its `zarvo` attributes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "error.hpp"
#include "options/values.hpp"
#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::from_row::structs::attrs::field {

struct Zarvo {
  options::SpannedFlag json;
  std::optional<std::string> rename;
  std::optional<options::SpannedPath> deserialize_with;
  std::optional<options::SpannedPath> serialize_with;

  static Result<Zarvo, meta::ReaderError> read(const std::vector<syntax::Attribute>& attrs);
  // `json` with `deserialize_with` or `serialize_with` conflict.
  std::optional<error::Error> validate() const;
};

}  // namespace zarvo::from_row::structs::attrs::field
