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
#include "limits_inputs.hpp"
#include "platform/lexer.hpp"

namespace {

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
  series("enum variants", false, zarvo::limits::long_enum, variants);
  series("struct fields", true, zarvo::limits::long_struct, fields);
  return 0;
}
