// The tuple struct's options, read from its first list-form `zarvo`
// attribute only.
#pragma once

#include <optional>
#include <vector>

#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/structs/attrs/bound.hpp"
#include "options/values.hpp"
#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::from_value::structs::attrs::container {

using enums::attrs::container::Crate;

struct Zarvo {
  Crate crate_name;
  std::optional<Bound> bound;
  std::optional<options::SpannedPath> deserialize_with;
  std::optional<options::SpannedPath> serialize_with;

  // The items of the chosen attribute's list.
  static Result<Zarvo, meta::ReaderError> read_list(const std::vector<syntax::NestedMeta>& items);
  // The record of a struct without a chosen attribute: the crate search,
  // nothing else.
  static Zarvo default_record();
};

}  // namespace zarvo::from_value::structs::attrs::container
