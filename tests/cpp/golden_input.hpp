// Golden inputs, shared by the golden, determinism and expansion tools:
// tests/golden/<group>/<name>.rs with `//@ derive: FromValue | FromRow` and
// `//@ manifest: NAME` (the crate search reads
// tests/fixtures/manifests/NAME; without it no manifest is found).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib.hpp"
#include "platform/lexer.hpp"

namespace zarvo::golden {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The value of `//@ name: value`, or empty.
inline std::string directive(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  std::string line;
  const std::string prefix = "//@ " + name + ":";
  while (std::getline(lines, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(" \r") + 1);
    return value;
  }
  return "";
}

inline std::vector<std::filesystem::path> inputs(const std::filesystem::path& source_dir) {
  std::vector<std::filesystem::path> found;
  const std::filesystem::path root = source_dir / "tests/golden";
  if (!std::filesystem::exists(root)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".rs") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Runs the input's derive on its text, spans numbered as the bridge does.
inline tokens::TokenStream expand(const std::string& text, const std::filesystem::path& source_dir) {
  const std::string manifest = directive(text, "manifest");
  if (manifest.empty()) {
    unsetenv("CARGO_MANIFEST_DIR");
  } else {
    setenv("CARGO_MANIFEST_DIR", (source_dir / "tests/fixtures/manifests" / manifest).c_str(), 1);
  }
  const tokens::TokenStream input = lexer::lex_valid(text, true);
  return directive(text, "derive") == "FromRow" ? lib::from_row(input) : lib::from_value(input);
}

}  // namespace zarvo::golden
