// Arbitrary bytes as the input buffer of the C ABI entry, for both derives.
// A malformed buffer must be refused cleanly, and every answer must be an
// output buffer that the bridge reads back; a buffer that decodes must encode
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "environment.hpp"
#include "lib.hpp"
#include "output_check.hpp"
#include "platform/wire.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  zarvo::fuzz::use_hermetic_environment();
  zarvo::fuzz::quiet_standard_error(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fuzz = zarvo::fuzz;
  const auto decoded = zarvo::wire::decode_input(data, size);
  const std::size_t spans = decoded ? fuzz::count_spans(*decoded) : 0;
  if (decoded && zarvo::wire::encode_input(*decoded) != std::vector<std::uint8_t>(data, data + size)) {
    fuzz::fail("a buffer that decodes does not encode back to itself");
  }
  for (auto derive : {zarvo::lib::Derive::FromValue, zarvo::lib::Derive::FromRow}) {
    ZarvoBuffer out = zarvo_derive_expand(static_cast<std::uint32_t>(derive), data, size);
    if (out.data == nullptr || out.len == 0) fuzz::fail("the entry gave an empty buffer");
    // Input from the wire may hold identifiers that are no identifiers, which
    // the derives copy into generated names; so for input that decodes only
    // the records are checked, not whether the compiler takes the text.
    const auto read = fuzz::decode_output(out.data, out.len, spans, !decoded);
    zarvo_derive_free(out);
    if (!read.problem.empty()) fuzz::fail(read.problem);
    if (!decoded && (read.stream.size() != 3 || !read.stream[0].is_ident("compile_error"))) {
      fuzz::fail("a malformed buffer gave more than one compile error");
    }
  }
  return 0;
}
