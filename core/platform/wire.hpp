// The byte format in which tokens cross between the Rust bridge and the core.
//
// Input: records in token order; every token takes the next span id, a group
// three (its whole span, then its opening and closing delimiter), so span ids
// need not be sent. Output: the same records, each carrying the span id it
// keeps, the call site's or the mixed site's id; a text record stands for a
// run of call-site tokens, by its index among the texts. Those are the
// source text of every distinct run, each in parentheses, which the compiler
// lexes in one call; they end the buffer, and a texts record first gives
// their length.
//
// The tags, delimiters, span ids and derive ids are also written in
// src/bridge.rs, the other end of the format; wire_test checks that the two
// agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tokens.hpp"

namespace zarvo::wire {

// The record tags; the constants of the same names in src/bridge.rs.
enum Tag : std::uint8_t {
  IdentTag = 1,
  PunctTag = 2,
  LiteralTag = 3,
  GroupTag = 4,
  EndTag = 5,
  TextTag = 6,
  TextsTag = 7,
};

inline constexpr std::size_t max_depth = tokens::max_group_depth;

// Decodes an input buffer; nothing for a malformed one.
std::optional<tokens::TokenStream> decode_input(const std::uint8_t* data, std::size_t len);

// Encodes input the way the bridge does; tests and fuzzers use it.
std::vector<std::uint8_t> encode_input(const tokens::TokenStream& stream);

// Encodes output tokens. Runs of tokens that all carry the call site (groups
// included, when everything inside them does) become text records; a run
// that recurs is spelled once.
std::vector<std::uint8_t> encode_output(const tokens::TokenStream& stream);

// Encodes output tokens one record each, never as text.
std::vector<std::uint8_t> encode_output_tokens(const tokens::TokenStream& stream);

}  // namespace zarvo::wire
