// Runs the derives on golden inputs and writes the output encoding of each
// to standard output, preceded by its length as eight decimal digits:
//   zarvo_expand SOURCE_DIR FILE...
// Directives as in tests/golden: `//@ derive: FromRow` picks the row derive
// (else FromValue); `//@ manifest: NAME` points the crate search at
// tests/fixtures/manifests/NAME (else no manifest is found).
#include <cstdio>

#include "golden_input.hpp"
#include "platform/wire.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR FILE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path source_dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const auto output = zarvo::golden::expand(zarvo::golden::read_file(argv[i]), source_dir);
    const auto bytes = zarvo::wire::encode_output(output);
    std::printf("%08zu", bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
  return 0;
}
