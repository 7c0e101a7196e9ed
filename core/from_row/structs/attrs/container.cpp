#include "from_row/structs/attrs/container.hpp"

#include "options/reader.hpp"

namespace zarvo::from_row::structs::attrs::container {

namespace {

constexpr options::Key<Zarvo> row_keys[] = {
    {"crate_name", &Zarvo::crate_name},  // crate_name = "zarvo"
    {"rename_all", &Zarvo::rename_all},  // rename_all = "snake_case"
    {"table_name", &Zarvo::table_name},  // table_name = "users"
    {"bound", &Zarvo::bound},            // bound = "T: Clone"
};

}  // namespace

Result<Zarvo, meta::ReaderError> Zarvo::read(const std::vector<syntax::Attribute>& attrs) {
  return options::read(attrs, row_keys);
}

}  // namespace zarvo::from_row::structs::attrs::container
