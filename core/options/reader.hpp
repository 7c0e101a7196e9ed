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

struct KeySpec {
  std::string_view name;
  ValueKind kind;
};

// Reads every `zarvo` attribute of `attrs` into `slots`, one per key: each
// the record field of its key's kind. After a clean read, fills absent keys
// with their defaults (only `Crate` has one beyond the field's own: the
// crate search); after a problem, leaves every slot as it was.
std::optional<meta::ReaderError> read_into(const std::vector<syntax::Attribute>& attrs,
                                           std::span<const KeySpec> keys, std::span<void* const> slots);
// The same for the items of one attribute list.
std::optional<meta::ReaderError> read_list_into(const std::vector<syntax::NestedMeta>& items,
                                                std::span<const KeySpec> keys, std::span<void* const> slots);
// Fills every slot with its default, as a read of no attribute does.
void fill_defaults(std::span<const KeySpec> keys, std::span<void* const> slots);

// A key of `Record`: its name and the field it fills, whose type gives the
// key's value kind. The reader itself is not a template: it takes each field
// by address and its kind, which the constructors keep in step, so that the
// records' files compile only these few lines.
template <class Record>
struct Key {
  constexpr Key(std::string_view name, bool Record::*field)
      : name(name), kind(ValueKind::Flag), flag(field) {}
  constexpr Key(std::string_view name, SpannedFlag Record::*field)
      : name(name), kind(ValueKind::SpannedFlag), spanned_flag(field) {}
  constexpr Key(std::string_view name, std::optional<std::string> Record::*field)
      : name(name), kind(ValueKind::String), string(field) {}
  constexpr Key(std::string_view name, std::optional<SpannedString> Record::*field)
      : name(name), kind(ValueKind::SpannedString), spanned_string(field) {}
  constexpr Key(std::string_view name, std::optional<SpannedPath> Record::*field)
      : name(name), kind(ValueKind::SpannedPath), spanned_path(field) {}
  constexpr Key(std::string_view name, Crate Record::*field)
      : name(name), kind(ValueKind::Crate), crate(field) {}
  constexpr Key(std::string_view name, std::optional<RenameAll> Record::*field)
      : name(name), kind(ValueKind::RenameAll), rename_all(field) {}
  constexpr Key(std::string_view name, std::optional<Bound> Record::*field)
      : name(name), kind(ValueKind::Bound), bound(field) {}

  constexpr KeySpec spec() const { return {name, kind}; }

  void* slot(Record& record) const {
    switch (kind) {
      case ValueKind::Flag: return &(record.*flag);
      case ValueKind::SpannedFlag: return &(record.*spanned_flag);
      case ValueKind::String: return &(record.*string);
      case ValueKind::SpannedString: return &(record.*spanned_string);
      case ValueKind::SpannedPath: return &(record.*spanned_path);
      case ValueKind::Crate: return &(record.*crate);
      case ValueKind::RenameAll: return &(record.*rename_all);
      case ValueKind::Bound: return &(record.*bound);
    }
    return nullptr;
  }

  std::string_view name;
  ValueKind kind;
  union {
    bool Record::*flag;
    SpannedFlag Record::*spanned_flag;
    std::optional<std::string> Record::*string;
    std::optional<SpannedString> Record::*spanned_string;
    std::optional<SpannedPath> Record::*spanned_path;
    Crate Record::*crate;
    std::optional<RenameAll> Record::*rename_all;
    std::optional<Bound> Record::*bound;
  };
};

template <class Record, std::size_t N>
struct KeySlots {
  KeySlots(const Key<Record> (&keys)[N], Record& record) {
    for (std::size_t i = 0; i < N; ++i) {
      specs[i] = keys[i].spec();
      slots[i] = keys[i].slot(record);
    }
  }
  KeySpec specs[N];
  void* slots[N];
};

// A record with every key at its default.
template <class Record, std::size_t N>
Record default_record(const Key<Record> (&keys)[N]) {
  Record record;
  KeySlots<Record, N> slots(keys, record);
  fill_defaults(slots.specs, slots.slots);
  return record;
}

template <class Record, std::size_t N>
Result<Record, meta::ReaderError> read(const std::vector<syntax::Attribute>& attrs,
                                       const Key<Record> (&keys)[N]) {
  Record record;
  KeySlots<Record, N> slots(keys, record);
  if (auto error = read_into(attrs, slots.specs, slots.slots)) return *std::move(error);
  return record;
}

template <class Record, std::size_t N>
Result<Record, meta::ReaderError> read_list(const std::vector<syntax::NestedMeta>& items,
                                            const Key<Record> (&keys)[N]) {
  Record record;
  KeySlots<Record, N> slots(keys, record);
  if (auto error = read_list_into(items, slots.specs, slots.slots)) return *std::move(error);
  return record;
}

}  // namespace zarvo::options
