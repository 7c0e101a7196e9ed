// What the fuzzers check of the core's answers: the output buffer read back
// the way the Rust bridge reads it, with every rule under which the bridge
// would fail or the compiler would panic turned into a reported problem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tokens.hpp"

namespace zarvo::fuzz {

// Stops the run with `what`, so that libFuzzer keeps the input.
[[noreturn]] void fail(std::string_view what);

// How many span ids the input encoding hands out for `stream`.
std::size_t count_spans(const tokens::TokenStream& stream);

bool is_utf8(std::string_view text);

struct DecodedOutput {
  tokens::TokenStream stream;
  std::string problem;  // empty when the buffer reads back
};

// Reads an output buffer; a span id must be the call site or below `spans`.
// With `lex_text`, text records are lexed with our lexer into call-site
// tokens and must lex; without, they are skipped.
DecodedOutput decode_output(const std::uint8_t* data, std::size_t len, std::size_t spans,
                            bool lex_text = true);

// Every check of one derive's answer to input with `spans` span ids: span ids
// in range, tokens that the compiler accepts, and both output encodings read
// back into the same tokens.
void check_expansion(const tokens::TokenStream& output, std::size_t spans);

}  // namespace zarvo::fuzz
