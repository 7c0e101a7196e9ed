// Arbitrary text as a build manifest: the TOML reader, the locator's
// manifest reader, and the answers it gives for the runtime's names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/locator.hpp"
#include "platform/toml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace locator = zarvo::locator;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  [[maybe_unused]] auto parsed = zarvo::toml::parse(text);
  const auto manifest = locator::read_manifest(text);
  if (!manifest) return 0;
  const locator::Environment plain;
  const locator::Environment binary{"app", "app", {}, {}};
  for (std::string_view package : {"zarvo", "zarvo_async", "zarvo_common"}) {
    locator::resolve(package, *manifest, nullptr, plain);
    locator::resolve(package, *manifest, &*manifest, binary);
  }
  return 0;
}
