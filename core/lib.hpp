// The two derive entry points the bridge calls, one per registered derive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tokens.hpp"

namespace zarvo::lib {

// The ids the bridge passes; `Derive` in src/bridge.rs is the same list. Any
// other id gives an internal-failure compile error.
enum class Derive : std::uint32_t { FromValue = 0, FromRow = 1 };

// Parses the item, runs the derive's dispatcher and gives back its tokens, or
// the compile errors that ended it. Never throws.
tokens::TokenStream from_value(const tokens::TokenStream& input) noexcept;
tokens::TokenStream from_row(const tokens::TokenStream& input) noexcept;

}  // namespace zarvo::lib

extern "C" {

// The output buffer belongs to the core until it is handed to
// `zarvo_derive_free`; the input is only read during the call.
struct ZarvoBuffer {
  std::uint8_t* data;
  std::size_t len;
};

ZarvoBuffer zarvo_derive_expand(std::uint32_t derive, const std::uint8_t* input, std::size_t len) noexcept;
void zarvo_derive_free(ZarvoBuffer buffer) noexcept;
}
