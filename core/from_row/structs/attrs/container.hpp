// The row struct's options, read from its `zarvo` attributes.
#pragma once

#include <optional>
#include <vector>

#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/enums/attrs/rename_all.hpp"
#include "from_value/structs/attrs/bound.hpp"
#include "options/values.hpp"
#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::from_row::structs::attrs::container {

using from_value::enums::attrs::container::Crate;
using from_value::enums::attrs::container::RenameAll;
using from_value::structs::attrs::container::Bound;

// An option left out stays empty: without table_name no constant is emitted, and without bound no
// where clause. crate_name has no optional around it, as crate_ident takes the record whether or
// not it was written.
struct Zarvo {
  Crate crate_name;
  std::optional<RenameAll> rename_all;
  std::optional<options::SpannedString> table_name;
  std::optional<Bound> bound;

  // A new option needs a member here and an entry in row_keys.
  static Result<Zarvo, meta::ReaderError> read(const std::vector<syntax::Attribute>& attrs);
};

}  // namespace zarvo::from_row::structs::attrs::container
