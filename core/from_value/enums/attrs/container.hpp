// The enum's own options, read from its `zarvo` attributes.
#pragma once

#include <optional>
#include <vector>

#include "error.hpp"
#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/enums/attrs/rename_all.hpp"
#include "options/values.hpp"
#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::from_value::enums::attrs::container {

struct Zarvo {
  Crate crate_name;
  std::optional<RenameAll> rename_all;
  bool allow_invalid_discriminants = false;
  bool allow_sparse_enum = false;
  bool allow_suboptimal_repr = false;
  options::SpannedFlag is_integer;
  options::SpannedFlag is_string;

  static Result<Zarvo, meta::ReaderError> read(const std::vector<syntax::Attribute>& attrs);
  // `is_integer` and `is_string` both true conflict.
  std::optional<error::Error> validate() const;
};

}  // namespace zarvo::from_value::enums::attrs::container
