/*
 * Ties the option names of a tuple struct to the fields of its record through one key table.
 * Reading a list and building the default record both go through that table, so a new option needs
 * its field and an entry here.
 */
#include "from_value/structs/attrs/container.hpp"

#include "options/reader.hpp"

namespace zarvo::from_value::structs::attrs::container {

namespace {

constexpr options::Key<Zarvo> newtype_keys[] = {
    {"crate_name", &Zarvo::crate_name},              // crate_name = "zarvo"
    {"bound", &Zarvo::bound},                        // bound = "T: Clone"
    {"deserialize_with", &Zarvo::deserialize_with},  // deserialize_with = path::to::function
    {"serialize_with", &Zarvo::serialize_with},      // serialize_with = path::to::function
};

}  // namespace

Result<Zarvo, meta::ReaderError> Zarvo::read_list(const std::vector<syntax::NestedMeta>& items) {
  return options::read_list(items, newtype_keys);
}

Zarvo Zarvo::default_record() { return options::default_record(newtype_keys); }

}  // namespace zarvo::from_value::structs::attrs::container
