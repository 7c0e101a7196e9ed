// Generated build manifests for timing the manifest reader: a valid package
// manifest grown in one direction, the way large real manifests grow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvo::bench {

enum class ManifestShape {
  KeysPerTable,  // one [package.metadata.k] table of n keys
  Tables,        // n small tables under [package.metadata]
  Dependencies,  // n dependencies, each an inline table
};

inline constexpr std::string_view manifest_shape_names[] = {"keys", "tables", "dependencies"};

// `runtime` is the dependency line that gives a derive its runtime crate.
inline std::string manifest(ManifestShape shape, std::size_t n,
                            std::string_view runtime = "zarvo_common = \"1\"") {
  std::string text =
      "[package]\nname = \"manifest_bench\"\nversion = \"0.0.0\"\nedition = \"2021\"\n"
      "publish = false\n\n[dependencies]\n";
  text += runtime;
  text += "\n";
  text.reserve(text.size() + n * 64);
  switch (shape) {
    case ManifestShape::KeysPerTable:
      text += "\n[package.metadata.k]\n";
      for (std::size_t i = 0; i < n; ++i) text += "key" + std::to_string(i) + " = \"value\"\n";
      break;
    case ManifestShape::Tables:
      for (std::size_t i = 0; i < n; ++i) {
        text += "\n[package.metadata.t" + std::to_string(i) + "]\na = 1\nb = \"two\"\n";
      }
      break;
    case ManifestShape::Dependencies:
      for (std::size_t i = 0; i < n; ++i) {
        text += "dep" + std::to_string(i) + " = { version = \"1\", default-features = false }\n";
      }
      break;
  }
  return text;
}

}  // namespace zarvo::bench
