#include "lib.hpp"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "error.hpp"
#include "from_row/from_row.hpp"
#include "from_value/from_value.hpp"
#include "platform/diagnostics.hpp"
#include "platform/parser.hpp"
#include "platform/wire.hpp"

namespace zarvo::lib {

namespace {

template <class Dispatch>
tokens::TokenStream expand(std::string_view derive, const tokens::TokenStream& input,
                           Dispatch dispatch) noexcept {
  return diagnostics::run(derive, [&]() -> tokens::TokenStream {
    auto parsed = parser::parse_derive_input(input);
    if (!parsed.ok()) error::Error::from_parse_error(parsed.error()).raise();
    auto result = dispatch(parsed.value());
    if (!result.ok()) result.error().raise();
    return std::move(result).value();
  });
}

// Copies into malloc memory because zarvo_derive_free releases it with std::free. Empty input and
// a failed malloc both give null with length 0.
ZarvoBuffer into_buffer(const std::vector<std::uint8_t>& bytes) noexcept {
  if (bytes.empty()) return {nullptr, 0};
  auto* data = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
  if (!data) return {nullptr, 0};
  std::memcpy(data, bytes.data(), bytes.size());
  return {data, bytes.size()};
}

}  // namespace

tokens::TokenStream from_value(const tokens::TokenStream& input) noexcept {
  return expand("FromValue", input, from_value::impl_from_value);
}

tokens::TokenStream from_row(const tokens::TokenStream& input) noexcept {
  return expand("FromRow", input, from_row::impl_from_row);
}

}  // namespace zarvo::lib

extern "C" ZarvoBuffer zarvo_derive_expand(std::uint32_t derive, const std::uint8_t* input,
                                           std::size_t len) noexcept {
  using zarvo::lib::Derive;
  const bool from_row = derive == static_cast<std::uint32_t>(Derive::FromRow);
  const bool from_value = derive == static_cast<std::uint32_t>(Derive::FromValue);
  try {
    zarvo::tokens::TokenStream output;
    if (!from_row && !from_value) {
      output =
          zarvo::diagnostics::internal_failure("zarvo_derive", "unknown derive id " + std::to_string(derive));
      return zarvo::lib::into_buffer(zarvo::wire::encode_output(output));
    }
    const char* name = from_row ? "FromRow" : "FromValue";
    auto decoded = zarvo::wire::decode_input(input, len);
    if (!decoded) {
      output = zarvo::diagnostics::internal_failure(name, "the token buffer is malformed");
    } else if (from_row) {
      output = zarvo::lib::from_row(*decoded);
    } else {
      output = zarvo::lib::from_value(*decoded);
    }
    return zarvo::lib::into_buffer(zarvo::wire::encode_output(output));
  } catch (...) {
    // Only allocation can fail here; there is no memory left to report it.
    return {nullptr, 0};
  }
}

// A null buffer is fine, since std::free ignores null.
extern "C" void zarvo_derive_free(ZarvoBuffer buffer) noexcept { std::free(buffer.data); }
