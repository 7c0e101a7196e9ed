// Calls the core's entry point as the bridge does, once per derive, and
// checks that each gives back an implementation. Uses nothing but the core
// and the standard library, so that it links for every platform the core
// builds on:
//   zarvo_entry_smoke    (exit status 0 when both derives answer)
#include <cstdio>
#include <string_view>

#include "lib.hpp"
#include "platform/lexer.hpp"
#include "platform/wire.hpp"

namespace {

bool answers(zarvo::lib::Derive derive, std::string_view item) {
  const auto input = zarvo::wire::encode_input(zarvo::lexer::lex_valid(item, true));
  const auto id = static_cast<std::uint32_t>(derive);
  const ZarvoBuffer output = zarvo_derive_expand(id, input.data(), input.size());
  const std::string_view bytes(reinterpret_cast<const char*>(output.data), output.len);
  const bool implemented = bytes.find("impl") != std::string_view::npos;
  zarvo_derive_free(output);
  return implemented;
}

}  // namespace

int main() {
  using zarvo::lib::Derive;
  const bool value = answers(Derive::FromValue, R"(#[zarvo(crate_name = "zarvo_common")] struct Id(i64);)");
  const bool row = answers(Derive::FromRow,
                           R"(#[zarvo(crate_name = "zarvo_common")] struct User { id: i64, name: String })");
  if (!value) std::fprintf(stderr, "FromValue gave no implementation\n");
  if (!row) std::fprintf(stderr, "FromRow gave no implementation\n");
  return value && row ? 0 : 1;
}
