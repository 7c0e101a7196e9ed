// The same input gives byte-identical output: each golden input expanded
// twice in one process, and in two runs of a separate process
// (tests/tools/expand.cpp), warnings on standard error included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "lib.hpp"
#include "platform/lexer.hpp"
#include "platform/wire.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path source_dir = ZARVO_SOURCE_DIR;

std::string read_file(const fs::path& path) {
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

std::vector<fs::path> golden_inputs() {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::recursive_directory_iterator(source_dir / "tests/golden")) {
    if (entry.path().extension() == ".rs") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// What the expansion tool writes for one input.
std::string encoded_expansion(const fs::path& input) {
  const std::string text = read_file(input);
  const std::string manifest = directive(text, "manifest");
  if (manifest.empty()) {
    unsetenv("CARGO_MANIFEST_DIR");
  } else {
    setenv("CARGO_MANIFEST_DIR", (source_dir / "tests/fixtures/manifests" / manifest).c_str(), 1);
  }
  const auto tokens = zarvo::lexer::lex_valid(text, true);
  const auto output = directive(text, "derive") == "FromRow" ? zarvo::lib::from_row(tokens)
                                                            : zarvo::lib::from_value(tokens);
  const auto bytes = zarvo::wire::encode_output(output);
  char length[16];
  std::snprintf(length, sizeof length, "%08zu", bytes.size());
  return length + std::string(bytes.begin(), bytes.end());
}

struct ToolRun {
  std::string output;
  std::string errors;
  int status;
};

ToolRun run_tool(const std::vector<fs::path>& inputs, const fs::path& errors) {
  std::string command = "'" ZARVO_EXPAND_TOOL "' '" + source_dir.string() + "'";
  for (const fs::path& input : inputs) command += " '" + input.string() + "'";
  command += " 2>'" + errors.string() + "'";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", "", -1};
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  run.status = pclose(pipe);
  run.errors = read_file(errors);
  return run;
}

TEST(Determinism, SameBytesTwiceInOneProcess) {
  for (const fs::path& input : golden_inputs()) {
    EXPECT_EQ(encoded_expansion(input), encoded_expansion(input)) << fs::relative(input, source_dir);
  }
}

TEST(Determinism, SameBytesInSeparateProcesses) {
  const auto inputs = golden_inputs();
  ASSERT_FALSE(inputs.empty());
  const fs::path errors = fs::temp_directory_path() / ("zarvo_determinism_" + std::to_string(getpid()));
  const ToolRun first = run_tool(inputs, errors);
  const ToolRun second = run_tool(inputs, errors);
  fs::remove(errors);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  EXPECT_TRUE(first.output == second.output) << "the two runs wrote different output";
  EXPECT_TRUE(first.errors == second.errors) << "the two runs wrote different warnings";

  std::string here;
  for (const fs::path& input : inputs) here += encoded_expansion(input);
  EXPECT_TRUE(here == first.output) << "the tool and this process wrote different output";
}

}  // namespace
