/*
 * Prepares the process for the fuzz targets by setting environment variables and adding a
 * libFuzzer flag to the arguments. Both changes are process-wide, so they are made from
 * LLVMFuzzerInitialize, before the first input runs.
 */
#include "environment.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::fuzz {

void use_hermetic_environment() {
  const std::string manifest_dir = std::string(ZARVO_SOURCE_DIR) + "/tests/fixtures/manifests/enums_runtime";
  setenv("CARGO_MANIFEST_DIR", manifest_dir.c_str(), 1);
  for (const char* name :
       {"CARGO_CRATE_NAME", "CARGO_BIN_NAME", "CARGO_TARGET_TMPDIR", "UNSTABLE_RUSTDOC_TEST_PATH", "TERM"}) {
    unsetenv(name);
  }
  setenv("NO_COLOR", "1", 1);
}

void quiet_standard_error(int* argc, char*** argv) {
  static constexpr std::string_view flag = "-close_fd_mask=";
  for (int i = 1; i < *argc; ++i) {
    if (std::string_view((*argv)[i]).starts_with(flag)) return;
  }
  // Static, because libFuzzer reads the arguments through `*argv` after this function returns. The
  // closing null pointer is not counted in `*argc`.
  static std::vector<char*> arguments;
  static std::string quiet = std::string(flag) + "2";
  arguments.assign(*argv, *argv + *argc);
  arguments.push_back(quiet.data());
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
}

}  // namespace zarvo::fuzz
