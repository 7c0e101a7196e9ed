// Text lexed by our lexer and handed to both derives, numbered the way the
// bridge numbers input. Each answer must be what the bridge can carry back:
// see output_check.hpp.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "environment.hpp"
#include "lib.hpp"
#include "output_check.hpp"
#include "platform/lexer.hpp"
#include "platform/literal.hpp"
#include "platform/unicode.hpp"
#include "platform/wire.hpp"

namespace zarvo::fuzz {
namespace {

bool fuzz_letters_and_digits(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const bool ascii = static_cast<unsigned char>(text[pos]) < 0x80;
    const char32_t c = unicode::decode_next(text, pos);
    if (!ascii && !unicode::is_alphanumeric(c)) return false;
  }
  return true;
}

// Our lexer takes every non-ASCII character for part of an identifier, as it
// only sees text that the compiler has lexed; the compiler takes letters and
// digits (and a few marks, left out here). The values of string literals are
// held to the same: `bound` and `crate_name` lex or name text that the
// compiler has not lexed, and there the lexer lets through, say, U+200F in an
// identifier that the compiler would refuse. That gap is known and needs the
// identifier tables in the lexer; it is kept out of this target so that it
// does not hide other faults.
bool fuzz_idents_plausible(const tokens::TokenStream& stream) {
  for (const tokens::Token& t : stream) {
    if (t.is_group() && !fuzz_idents_plausible(t.stream)) return false;
    if (t.is_ident() && !fuzz_letters_and_digits(t.text)) return false;
    if (t.is_literal()) {
      const auto value = literal::string_value(t.text);
      if (value && !fuzz_letters_and_digits(*value)) return false;
    }
  }
  return true;
}

// The row derive's output grows with the square of the field count times
// the names' length, since each field's failure branch puts back every
// earlier field: 27 KB of 356 long-named fields expand to 16 MB, which takes
// a quarter of a second at -O1 but longer than the timeout under the
// sanitizers. That size goes with the token count times the text's length,
// so past this bound only the value derive sees the input; the limits
// benchmark covers large rows.
constexpr std::size_t fuzz_row_budget = 2'000'000;

}  // namespace
}  // namespace zarvo::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  zarvo::fuzz::use_hermetic_environment();
  zarvo::fuzz::quiet_standard_error(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fuzz = zarvo::fuzz;
  using zarvo::tokens::TokenStream;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The compiler only ever hands over UTF-8; -1 keeps such input out of the corpus.
  if (!fuzz::is_utf8(text)) return -1;
  auto lexed = zarvo::lexer::lex(text);
  const auto* tokens = std::get_if<TokenStream>(&lexed);
  if (!tokens) return 0;
  if (!fuzz::fuzz_idents_plausible(*tokens)) return -1;

  const auto bytes = zarvo::wire::encode_input(*tokens);
  const auto input = zarvo::wire::decode_input(bytes.data(), bytes.size());
  if (!input) fuzz::fail("lexed tokens do not survive the input encoding");
  if (zarvo::wire::encode_input(*input) != bytes) fuzz::fail("the input encoding does not read back");
  const std::size_t spans = fuzz::count_spans(*input);

  fuzz::check_expansion(zarvo::lib::from_value(*input), spans);
  if (spans * size <= fuzz::fuzz_row_budget) fuzz::check_expansion(zarvo::lib::from_row(*input), spans);
  return 0;
}
