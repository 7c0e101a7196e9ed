// A variant's options, read from its `zarvo` attributes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::from_value::enums::attrs::variant {

struct Zarvo {
  std::optional<std::string> rename;
  bool explicit_invalid = false;
  bool allow_invalid_discriminants = false;

  static Result<Zarvo, meta::ReaderError> read(const std::vector<syntax::Attribute>& attrs);
};

}  // namespace zarvo::from_value::enums::attrs::variant
