// Time of the core's stages for one derive: lexing the item's source,
// decoding the bridge's buffer, parsing, reading the options, the whole
// derive (builder, checks and emission), encoding the output for the bridge,
// and the full call the bridge makes. Inputs: a typical enum (20 variants),
// row struct (10 fields) and newtype, and large ones (2,000 variants, 200
// fields) beside a tenth of their size, to show how the time grows.
//
// The items name their crate, so no manifest is read. A row struct's output
// grows with the square of its fields (each field's statement puts back every
// earlier one), so its emission grows about 100-fold for 10 times the fields.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "from_row/structs/attrs/container.hpp"
#include "from_row/structs/attrs/field.hpp"
#include "from_value/enums/attrs/container.hpp"
#include "from_value/enums/attrs/variant.hpp"
#include "from_value/structs/attrs/container.hpp"
#include "lib.hpp"
#include "platform/lexer.hpp"
#include "platform/parser.hpp"
#include "platform/wire.hpp"

namespace {

using zarvo::tokens::TokenStream;

enum class Shape { Enum, Row, Newtype };

std::string enum_source(std::size_t variants) {
  std::string source = "#[zarvo(crate_name = \"zarvo_common\", rename_all = \"snake_case\")] #[repr(";
  source += variants <= 255 ? "u8" : "u16";
  source += ")] pub enum Status { Variant1 = 1,";
  for (std::size_t i = 2; i <= variants; ++i) source += " Variant" + std::to_string(i) + ",";
  return source + " }";
}

std::string row_source(std::size_t fields) {
  static const char* const types[] = {"i64", "String",  "Option<i64>",    "bool", "f64",
                                      "u32", "Vec<u8>", "Option<String>", "i16",  "u64"};
  std::string source = "#[zarvo(crate_name = \"zarvo_common\", table_name = \"users\")] pub struct User {";
  for (std::size_t i = 0; i < fields; ++i) {
    if (i % 10 == 3) source += " #[zarvo(rename = \"renamed_" + std::to_string(i) + "\")]";
    source += " pub field_" + std::to_string(i) + ": " + types[i % 10] + ",";
  }
  return source + " }";
}

std::string newtype_source() { return "#[zarvo(crate_name = \"zarvo_common\")] pub struct UserId(pub u64);"; }

struct Case {
  Shape shape;
  std::string source;
};

Case make_case(Shape shape, std::size_t size) {
  switch (shape) {
    case Shape::Enum: return {shape, enum_source(size)};
    case Shape::Row: return {shape, row_source(size)};
    case Shape::Newtype: break;
  }
  return {shape, newtype_source()};
}

TokenStream derive(Shape shape, const TokenStream& input) {
  return shape == Shape::Row ? zarvo::lib::from_row(input) : zarvo::lib::from_value(input);
}

void report_size(benchmark::State& state, std::size_t tokens) {
  state.counters["input_tokens"] = static_cast<double>(tokens);
}

std::size_t count_tokens(const TokenStream& stream) {
  std::size_t n = 0;
  for (const auto& t : stream) n += 1 + count_tokens(t.stream);
  return n;
}

void BM_Lex(benchmark::State& state, Shape shape, std::size_t size) {
  const Case c = make_case(shape, size);
  for (auto _ : state) benchmark::DoNotOptimize(zarvo::lexer::lex_valid(c.source, true));
  report_size(state, count_tokens(zarvo::lexer::lex_valid(c.source, true)));
}

void BM_DecodeInput(benchmark::State& state, Shape shape, std::size_t size) {
  const Case c = make_case(shape, size);
  const auto bytes = zarvo::wire::encode_input(zarvo::lexer::lex_valid(c.source, true));
  for (auto _ : state) benchmark::DoNotOptimize(zarvo::wire::decode_input(bytes.data(), bytes.size()));
}

void BM_Parse(benchmark::State& state, Shape shape, std::size_t size) {
  const Case c = make_case(shape, size);
  const TokenStream input = zarvo::lexer::lex_valid(c.source, true);
  for (auto _ : state) {
    auto parsed = zarvo::parser::parse_derive_input(input);
    if (!parsed.ok()) state.SkipWithError("the input does not parse");
    benchmark::DoNotOptimize(parsed);
  }
}

// Every option record the derive reads: the container's and, for enums and
// rows, each variant's or field's.
void BM_Options(benchmark::State& state, Shape shape, std::size_t size) {
  namespace enums = zarvo::from_value::enums::attrs;
  namespace rows = zarvo::from_row::structs::attrs;
  namespace newtypes = zarvo::from_value::structs::attrs;
  const Case c = make_case(shape, size);
  const TokenStream input = zarvo::lexer::lex_valid(c.source, true);
  auto parsed = zarvo::parser::parse_derive_input(input);
  const zarvo::syntax::DeriveInput& item = parsed.value();
  for (auto _ : state) {
    bool ok = true;
    switch (shape) {
      case Shape::Enum:
        ok = enums::container::Zarvo::read(item.attrs).ok();
        for (const auto& variant : item.data.variants) ok &= enums::variant::Zarvo::read(variant.attrs).ok();
        break;
      case Shape::Row:
        ok = rows::container::Zarvo::read(item.attrs).ok();
        for (const auto& field : item.data.fields.fields) ok &= rows::field::Zarvo::read(field.attrs).ok();
        break;
      case Shape::Newtype:
        // The tuple struct reads the items of its first list-form attribute.
        auto items = zarvo::parser::parse_nested_meta_list(item.attrs.front().meta.group->stream);
        ok = items.ok() && newtypes::container::Zarvo::read_list(items.value()).ok();
        break;
    }
    if (!ok) state.SkipWithError("the options do not read");
  }
}

// Parsing, options, checks and emission: what the derive does between the
// bridge's decoding and encoding.
void BM_Derive(benchmark::State& state, Shape shape, std::size_t size) {
  const Case c = make_case(shape, size);
  const TokenStream input = zarvo::lexer::lex_valid(c.source, true);
  std::size_t out = 0;
  for (auto _ : state) {
    TokenStream output = derive(shape, input);
    out = output.size();
    benchmark::DoNotOptimize(output);
  }
  state.counters["output_tokens"] = static_cast<double>(count_tokens(derive(shape, input)));
  if (out == 0) state.SkipWithError("no output");
}

void BM_EncodeOutput(benchmark::State& state, Shape shape, std::size_t size) {
  const Case c = make_case(shape, size);
  const TokenStream output = derive(shape, zarvo::lexer::lex_valid(c.source, true));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = zarvo::wire::encode_output(output);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}

// The whole call the bridge makes: decode, derive, encode.
void BM_Call(benchmark::State& state, Shape shape, std::size_t size) {
  const Case c = make_case(shape, size);
  const auto bytes = zarvo::wire::encode_input(zarvo::lexer::lex_valid(c.source, true));
  const auto which = static_cast<std::uint32_t>(shape == Shape::Row ? zarvo::lib::Derive::FromRow
                                                                    : zarvo::lib::Derive::FromValue);
  for (auto _ : state) {
    ZarvoBuffer out = zarvo_derive_expand(which, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(out.data);
    zarvo_derive_free(out);
  }
}

void register_stage(const char* stage, void (*bench)(benchmark::State&, Shape, std::size_t)) {
  struct Input {
    const char* name;
    Shape shape;
    std::size_t size;
  };
  static const Input inputs[] = {
      {"enum/20", Shape::Enum, 20},   {"enum/200", Shape::Enum, 200}, {"enum/2000", Shape::Enum, 2000},
      {"row/10", Shape::Row, 10},     {"row/20", Shape::Row, 20},     {"row/200", Shape::Row, 200},
      {"newtype", Shape::Newtype, 1},
  };
  for (const Input& input : inputs) {
    const std::string name = std::string(stage) + "/" + input.name;
    benchmark::RegisterBenchmark(name.c_str(), bench, input.shape, input.size);
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // The compiler's allocator keeps freed memory for reuse; glibc's would
  // hand large blocks back to the system after every derive and fault them
  // in again, which is most of what the large cases would then measure.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
#endif
  register_stage("lex", BM_Lex);
  register_stage("decode_input", BM_DecodeInput);
  register_stage("parse", BM_Parse);
  register_stage("options", BM_Options);
  register_stage("derive", BM_Derive);
  register_stage("encode_output", BM_EncodeOutput);
  register_stage("call", BM_Call);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
