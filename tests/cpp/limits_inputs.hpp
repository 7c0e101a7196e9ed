// Long items for the limits test (tests/cpp/limits_test.cpp) and the limits
// benchmark (bench/limits.cpp): an enum of n variants and a row struct of n
// fields, each naming its crate so that no manifest is read.
#pragma once

#include <cstddef>
#include <string>

namespace zarvo::limits {

// `repr(u16)` holds 65,536 variants; smaller enums would warn that a
// smaller repr fits, which the option turns off.
inline std::string long_enum(std::size_t variants) {
  std::string source =
      "#[zarvo(crate_name = \"zarvo_common\", allow_suboptimal_repr)] #[repr(u16)] "
      "enum E { #[zarvo(explicit_invalid)] V0,";
  for (std::size_t i = 1; i < variants; ++i) source += " V" + std::to_string(i) + ",";
  return source + " }";
}

inline std::string long_struct(std::size_t fields) {
  std::string source = "#[zarvo(crate_name = \"zarvo_common\")] struct S {";
  for (std::size_t i = 0; i < fields; ++i) source += " f" + std::to_string(i) + ": i64,";
  return source + " }";
}

}  // namespace zarvo::limits
