// The option reader: one reader for every option record. A record declares
// its keys, in order, as data: each key's name and the record field it fills,
// whose type is the key's value kind. The reader gathers every problem of
// the record into one error, and fills absent keys only after a clean read.
//
//   constexpr options::Key<Zarvo> keys[] = {
//       {"crate_name", &Zarvo::crate_name},
//       {"is_integer", &Zarvo::is_integer},
//   };
//   return options::read(attrs, keys);
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/enums/attrs/rename_all.hpp"
#include "from_value/structs/attrs/bound.hpp"
#include "options/values.hpp"
#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"

namespace zarvo::options {

using from_value::enums::attrs::container::Crate;
using from_value::enums::attrs::container::RenameAll;
using from_value::structs::attrs::container::Bound;

enum class ValueKind {
  Flag,           // bool
  SpannedFlag,    // SpannedFlag
  String,         // std::optional<std::string>
  SpannedString,  // std::optional<SpannedString>
  SpannedPath,    // std::optional<SpannedPath>
  Crate,          // Crate: the crate search when absent
  RenameAll,      // std::optional<RenameAll>
  Bound,          // std::optional<Bound>
};

using Value = std::variant<bool, SpannedFlag, std::string, SpannedString, SpannedPath, Crate, RenameAll, Bound>;

struct KeySpec {
  std::string_view name;
  ValueKind kind;
};

// Values read, one slot per key in declared order, empty where a key was not
// given; or the error that holds every problem.
using Values = std::vector<std::optional<Value>>;

// Reads every `zarvo` attribute of `attrs`.
Result<Values, meta::ReaderError> read_values(const std::vector<syntax::Attribute>& attrs,
                                              std::span<const KeySpec> keys);
// Reads the items of one attribute list.
Result<Values, meta::ReaderError> read_list_values(const std::vector<syntax::NestedMeta>& items,
                                                   std::span<const KeySpec> keys);

template <class Record>
struct Key {
  using Field = std::variant<bool Record::*, SpannedFlag Record::*, std::optional<std::string> Record::*,
                             std::optional<SpannedString> Record::*, std::optional<SpannedPath> Record::*,
                             Crate Record::*, std::optional<RenameAll> Record::*, std::optional<Bound> Record::*>;
  std::string_view name;
  Field field;

  constexpr KeySpec spec() const { return {name, static_cast<ValueKind>(field.index())}; }
};

// Stores read values into a record and fills every absent key with its
// default: false, none, or for `Crate` the crate search.
template <class Record, std::size_t N>
Record fill_record(Values values, const Key<Record> (&keys)[N]) {
  Record record;
  for (std::size_t i = 0; i < N; ++i) {
    std::visit(
        [&](auto member) {
          auto& slot = record.*member;
          using Slot = std::remove_reference_t<decltype(slot)>;
          if (values[i]) {
            if constexpr (std::is_same_v<Slot, bool> || std::is_same_v<Slot, SpannedFlag> ||
                          std::is_same_v<Slot, Crate>) {
              slot = std::get<Slot>(std::move(*values[i]));
            } else {
              slot = std::get<typename Slot::value_type>(std::move(*values[i]));
            }
          } else if constexpr (std::is_same_v<Slot, Crate>) {
            slot = Crate::default_crate();
          }
        },
        keys[i].field);
  }
  return record;
}

template <class Record, std::size_t N>
Result<Record, meta::ReaderError> read(const std::vector<syntax::Attribute>& attrs, const Key<Record> (&keys)[N]) {
  KeySpec specs[N];
  for (std::size_t i = 0; i < N; ++i) specs[i] = keys[i].spec();
  auto values = read_values(attrs, specs);
  if (!values.ok()) return std::move(values).error();
  return fill_record(std::move(values).value(), keys);
}

template <class Record, std::size_t N>
Result<Record, meta::ReaderError> read_list(const std::vector<syntax::NestedMeta>& items,
                                            const Key<Record> (&keys)[N]) {
  KeySpec specs[N];
  for (std::size_t i = 0; i < N; ++i) specs[i] = keys[i].spec();
  auto values = read_list_values(items, specs);
  if (!values.ok()) return std::move(values).error();
  return fill_record(std::move(values).value(), keys);
}

}  // namespace zarvo::options
