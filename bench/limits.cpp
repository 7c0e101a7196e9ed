// Times the derives on long enums and structs at growing sizes, to show how
// the time grows with the input (the limits tests check only the output):
//   zarvo_bench_limits [MAX_VARIANTS [MAX_FIELDS]]
// Each line gives a size, the time of one expansion, and the ratio to the
// size ten times smaller: near 10 is linear growth. A row struct's output
// grows with the square of its fields (each field's statement puts back
// every earlier one), so its ratio is near 100.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib.hpp"
#include "platform/lexer.hpp"

namespace {

std::string long_enum(std::size_t variants) {
  std::string source =
      "#[zarvo(crate_name = \"zarvo_common\", allow_suboptimal_repr)] #[repr(u16)] "
      "enum E { #[zarvo(explicit_invalid)] V0,";
  for (std::size_t i = 1; i < variants; ++i) source += " V" + std::to_string(i) + ",";
  return source + " }";
}

std::string long_struct(std::size_t fields) {
  std::string source = "#[zarvo(crate_name = \"zarvo_common\")] struct S {";
  for (std::size_t i = 0; i < fields; ++i) source += " f" + std::to_string(i) + ": i64,";
  return source + " }";
}

double seconds_to_expand(bool row, const std::string& source) {
  const auto input = zarvo::lexer::lex_valid(source, true);
  const auto start = std::chrono::steady_clock::now();
  const auto output = row ? zarvo::lib::from_row(input) : zarvo::lib::from_value(input);
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  if (output.empty()) std::abort();
  return taken.count();
}

void series(const char* what, bool row, std::string (*source)(std::size_t), std::size_t max) {
  double previous = 0;
  for (std::size_t size : {max / 1000, max / 100, max / 10, max}) {
    if (size == 0) continue;
    const double taken = seconds_to_expand(row, source(size));
    if (previous > 0) {
      std::printf("%s %8zu: %9.4f s  x%.1f\n", what, size, taken, taken / previous);
    } else {
      std::printf("%s %8zu: %9.4f s\n", what, size, taken);
    }
    previous = taken;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::size_t variants = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 65536;
  const std::size_t fields = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 5000;
  series("enum variants", false, long_enum, variants);
  series("struct fields", true, long_struct, fields);
  return 0;
}
