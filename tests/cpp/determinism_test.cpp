// The same input gives byte-identical output: each golden input expanded
// twice in one process, and in two runs of a separate process
// (tests/tools/expand.cpp), warnings on standard error included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_input.hpp"
#include "platform/wire.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path source_dir = ZARVO_SOURCE_DIR;

// What the expansion tool writes for one input.
std::string encoded_expansion(const fs::path& input) {
  const auto bytes =
      zarvo::wire::encode_output(zarvo::golden::expand(zarvo::golden::read_file(input), source_dir));
  // The length goes in front as at least eight digits, so 42 bytes give "00000042". It marks where
  // each expansion ends once several are strung together.
  char length[16];
  std::snprintf(length, sizeof length, "%08zu", bytes.size());
  return length + std::string(bytes.begin(), bytes.end());
}

// Everything one run of the tool leaves behind. The status is the raw value from pclose, which is
// 0 only for a normal exit with code 0.
struct ToolRun {
  std::string output;
  std::string errors;
  int status;
};

ToolRun run_tool(const std::vector<fs::path>& inputs, const fs::path& errors) {
  // The tool's path is a string literal pasted in by the preprocessor. The quotes keep a path with
  // spaces together as one shell argument.
  std::string command = "'" ZARVO_EXPAND_TOOL "' '" + source_dir.string() + "'";
  for (const fs::path& input : inputs) command += " '" + input.string() + "'";
  // popen captures standard output only, so the warnings go to a file.
  command += " 2>'" + errors.string() + "'";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  // The status of -1 makes the caller's check for 0 fail.
  if (pipe == nullptr) return {"", "", -1};
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  // Waiting for the tool to end comes before reading the file, so that all its warnings are in it.
  run.status = pclose(pipe);
  run.errors = zarvo::golden::read_file(errors);
  return run;
}

// Both sides expand the input anew, so anything the first expansion leaves behind that alters the
// second one shows up.
TEST(Determinism, SameBytesTwiceInOneProcess) {
  for (const fs::path& input : zarvo::golden::inputs(source_dir)) {
    EXPECT_EQ(encoded_expansion(input), encoded_expansion(input)) << fs::relative(input, source_dir);
  }
}

TEST(Determinism, SameBytesInSeparateProcesses) {
  const auto inputs = zarvo::golden::inputs(source_dir);
  // With no inputs, the comparisons below would hold without having tested anything.
  ASSERT_FALSE(inputs.empty());
  // The process id keeps test processes that run at the same time from sharing one file.
  const fs::path errors = fs::temp_directory_path() / ("zarvo_determinism_" + std::to_string(getpid()));
  // Both runs can use the same file: each reads it back before returning, and the shell empties it
  // when the next one starts.
  const ToolRun first = run_tool(inputs, errors);
  const ToolRun second = run_tool(inputs, errors);
  fs::remove(errors);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  // Comparing inside EXPECT_TRUE keeps the full outputs, which may be large, out of the failure
  // message.
  EXPECT_TRUE(first.output == second.output) << "the two runs wrote different output";
  EXPECT_TRUE(first.errors == second.errors) << "the two runs wrote different warnings";

  // The inputs are taken in the order in which the tool got them, since the joined text depends on
  // it.
  std::string here;
  for (const fs::path& input : inputs) here += encoded_expansion(input);
  EXPECT_TRUE(here == first.output) << "the tool and this process wrote different output";
}

}  // namespace
