// Time of reading a build manifest (the TOML reader and the locator's pass
// over it) for manifests of 10,000 to 1,000,000 keys in one table, small
// tables or dependencies (bench/manifest_inputs.hpp). Reading is linear in
// the file: ten times the entries take about ten times as long.
//   zarvo_bench_manifest [BENCHMARK ARGS...]
//   zarvo_bench_manifest --print keys|tables|dependencies N [RUNTIME_LINE]
// The second form writes the manifest to stdout, for scripts/bench-manifest.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "manifest_inputs.hpp"
#include "platform/locator.hpp"

namespace {

using zarvo::bench::ManifestShape;

void read_manifest(benchmark::State& state, ManifestShape shape) {
  const std::string text = zarvo::bench::manifest(shape, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto manifest = zarvo::locator::read_manifest(text);
    if (!manifest) state.SkipWithError("the manifest was not read");
    benchmark::DoNotOptimize(manifest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void keys_per_table(benchmark::State& state) { read_manifest(state, ManifestShape::KeysPerTable); }
void tables(benchmark::State& state) { read_manifest(state, ManifestShape::Tables); }
void dependencies(benchmark::State& state) { read_manifest(state, ManifestShape::Dependencies); }

BENCHMARK(keys_per_table)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(tables)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(dependencies)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--print") == 0) {
    for (std::size_t i = 0; i < std::size(zarvo::bench::manifest_shape_names); ++i) {
      if (zarvo::bench::manifest_shape_names[i] != argv[2]) continue;
      const auto n = static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10));
      const std::string text = argc > 4 ? zarvo::bench::manifest(static_cast<ManifestShape>(i), n, argv[4])
                                        : zarvo::bench::manifest(static_cast<ManifestShape>(i), n);
      std::fwrite(text.data(), 1, text.size(), stdout);
      return 0;
    }
    std::fprintf(stderr, "unknown manifest shape %s\n", argv[2]);
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
