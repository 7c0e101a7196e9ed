// Runs the derives on golden inputs and writes the output encoding of each
// to standard output, preceded by its length as eight decimal digits:
//   zarvo_expand SOURCE_DIR FILE...
// Directives as in tests/golden: `//@ derive: FromRow` picks the row derive
// (else FromValue); `//@ manifest: NAME` points the crate search at
// tests/fixtures/manifests/NAME (else no manifest is found).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lib.hpp"
#include "platform/lexer.hpp"
#include "platform/wire.hpp"

namespace {

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string directive(const std::string& text, const std::string& name) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR FILE...\n", argv[0]);
    return 2;
  }
  const std::string source_dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string text = read_file(argv[i]);
    const std::string manifest = directive(text, "manifest");
    if (manifest.empty()) {
      unsetenv("CARGO_MANIFEST_DIR");
    } else {
      setenv("CARGO_MANIFEST_DIR", (source_dir + "/tests/fixtures/manifests/" + manifest).c_str(), 1);
    }
    const auto input = zarvo::lexer::lex_valid(text, true);
    const auto output = directive(text, "derive") == "FromRow" ? zarvo::lib::from_row(input)
                                                              : zarvo::lib::from_value(input);
    const auto bytes = zarvo::wire::encode_output(output);
    std::printf("%08zu", bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
  return 0;
}
