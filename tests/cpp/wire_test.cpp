#include "platform/wire.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "lib.hpp"
#include "platform/lexer.hpp"

using zarvo::tokens::Delimiter;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;
namespace wire = zarvo::wire;

namespace {

TEST(Wire, InputRoundTripsByStructure) {
  TokenStream input = zarvo::lexer::lex_valid(
      "#[zarvo(crate_name = \"db\")] pub enum r#E<'a, T: X = i32> { A = -1, B = (1 << 2), C = 'c' as u8 }",
      true);
  input.push_back(Token::group(Delimiter::None, zarvo::lexer::lex_valid("5", false)));
  // The bridge numbers spans in token order; match it for the invisible group.
  input.back().span = 100;
  auto bytes = wire::encode_input(input);
  auto decoded = wire::decode_input(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), input.size());
  input.back().span = decoded->back().span;
  input.back().open = decoded->back().open;
  input.back().close = decoded->back().close;
  input.back().stream[0].span = decoded->back().stream[0].span;
  EXPECT_EQ(*decoded, input);
}

TEST(Wire, RefusesMalformedBuffers) {
  const std::vector<std::vector<std::uint8_t>> bad = {
      {wire::GroupTag, 0},                // group never closed
      {wire::EndTag},                     // close without open
      {wire::IdentTag, 5, 0, 0, 0, 'a'},  // text runs past the end
      {wire::IdentTag, 0, 0, 0, 0},       // empty text
      {wire::PunctTag, '+', 2},           // unknown spacing
      {wire::GroupTag, 9, wire::EndTag},  // unknown delimiter
      {42},                               // unknown record
  };
  for (const auto& b : bad) EXPECT_FALSE(wire::decode_input(b.data(), b.size()));
  EXPECT_TRUE(wire::decode_input(nullptr, 0));
}

TEST(Wire, DeepInputIsRefusedNotRecursed) {
  std::vector<std::uint8_t> deep;
  for (std::size_t i = 0; i < wire::max_depth + 1; ++i) {
    deep.push_back(wire::GroupTag);
    deep.push_back(0);
  }
  // Every group is closed again, so depth is the only ground for refusal.
  for (std::size_t i = 0; i < wire::max_depth + 1; ++i) deep.push_back(wire::EndTag);
  EXPECT_FALSE(wire::decode_input(deep.data(), deep.size()));
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// The texts that end the buffer, as the leading texts record gives them.
std::string texts_of(const std::vector<std::uint8_t>& bytes) {
  EXPECT_EQ(bytes[0], wire::TextsTag);
  return std::string(bytes.end() - u32_at(bytes, 1), bytes.end());
}

TEST(Wire, CallSiteRunsTravelAsText) {
  TokenStream out = zarvo::lexer::lex_valid("impl X for Y { fn f() -> & 'static str { \"a\" } }");
  out.push_back(Token::ident("Kept", 3));
  auto bytes = wire::encode_output(out);
  std::string text = texts_of(bytes);
  EXPECT_EQ(text, "(impl X for Y {fn f () -> & 'static str {\"a\" } } )");
  ASSERT_EQ(bytes[5], wire::TextTag);
  EXPECT_EQ(u32_at(bytes, 6), 0u);
  EXPECT_EQ(bytes[10], wire::IdentTag);
  EXPECT_EQ(bytes.size(), 10 + 9 + 4 + text.size());
  TokenStream relexed = zarvo::lexer::lex_valid(text);
  out.pop_back();
  ASSERT_EQ(relexed.size(), 1u);
  EXPECT_EQ(relexed[0].stream, out);
}

// Runs are lexed together, one parenthesised group each, a recurring one
// once; a stream without call-site runs has no texts.
TEST(Wire, RecurringRunsAreSpelledOnce) {
  TokenStream out = zarvo::lexer::lex_valid("a :: b");
  out.push_back(Token::ident("Kept", 0));
  zarvo::tokens::append(out, zarvo::lexer::lex_valid("c :: d"));
  out.push_back(Token::ident("Kept", 1));
  zarvo::tokens::append(out, zarvo::lexer::lex_valid("a :: b"));
  auto bytes = wire::encode_output(out);
  std::string text = texts_of(bytes);
  EXPECT_EQ(text, "(a :: b )(c :: d )");
  std::vector<std::uint32_t> runs;
  for (std::size_t at = 5; at < bytes.size() - text.size();) {
    if (bytes[at] == wire::TextTag) {
      runs.push_back(u32_at(bytes, at + 1));
      at += 5;
    } else {
      ASSERT_EQ(bytes[at], wire::IdentTag);
      at += 9 + u32_at(bytes, at + 5);
    }
  }
  EXPECT_EQ(runs, (std::vector<std::uint32_t>{0, 1, 0}));
  EXPECT_EQ(texts_of(wire::encode_output({Token::ident("Kept", 0)})), "");
}

TEST(Wire, MixedSiteTokensTravelAsRecords) {
  TokenStream out = zarvo::lexer::lex_valid("let mut value = row + 1 + 2;");
  out[4].span = zarvo::tokens::mixed_site_id;
  auto bytes = wire::encode_output(out);
  // "let mut value =" as the first text, then `row` with the mixed site's
  // id, then the rest as the second.
  EXPECT_EQ(texts_of(bytes), "(let mut value = )(+ 1 + 2 ; )");
  ASSERT_EQ(bytes[5], wire::TextTag);
  EXPECT_EQ(u32_at(bytes, 6), 0u);
  ASSERT_EQ(bytes[10], wire::IdentTag);
  EXPECT_EQ(u32_at(bytes, 11), zarvo::tokens::mixed_site_id);
}

// A run of three plain tokens or fewer costs the bridge less as records
// than as a stream it must join to its neighbours; one holding a group stays
// text.
TEST(Wire, ShortRunsTravelAsRecords) {
  TokenStream out = zarvo::lexer::lex_valid("x . y");
  out.push_back(Token::ident("Kept", 0));
  auto bytes = wire::encode_output(out);
  EXPECT_EQ(texts_of(bytes), "");
  ASSERT_EQ(bytes[5], wire::IdentTag);
  EXPECT_EQ(u32_at(bytes, 6), zarvo::tokens::call_site_id);

  TokenStream grouped = zarvo::lexer::lex_valid("(a)");
  grouped.push_back(Token::ident("Kept", 0));
  EXPECT_EQ(texts_of(wire::encode_output(grouped)), "((a ) )");
}

// The bridge's end of the format, read from its source: every constant and
// derive id must have the value the core gives it.
std::map<std::string, std::uint64_t> bridge_constants() {
  std::ifstream file(std::string(ZARVO_SOURCE_DIR) + "/src/bridge.rs");
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  std::map<std::string, std::uint64_t> found;
  const std::regex constant(R"(const ([A-Z_]+): u(?:8|32) = (u32::MAX|\d+)(?: - (\d+))?;)");
  for (std::sregex_iterator it(source.begin(), source.end(), constant), end; it != end; ++it) {
    std::uint64_t value = (*it)[2] == "u32::MAX" ? 0xFFFFFFFFu : std::stoull((*it)[2]);
    if ((*it)[3].matched) value -= std::stoull((*it)[3]);
    found[(*it)[1]] = value;
  }
  const std::regex derive(R"((FromValue|FromRow) = (\d+),)");
  for (std::sregex_iterator it(source.begin(), source.end(), derive), end; it != end; ++it) {
    found["Derive::" + std::string((*it)[1])] = std::stoull((*it)[2]);
  }
  return found;
}

TEST(Wire, BridgeAgreesWithTheCore) {
  using zarvo::lib::Derive;
  const std::map<std::string, std::uint64_t> expected = {
      {"IDENT", wire::IdentTag},
      {"PUNCT", wire::PunctTag},
      {"LITERAL", wire::LiteralTag},
      {"GROUP", wire::GroupTag},
      {"END", wire::EndTag},
      {"TEXT", wire::TextTag},
      {"TEXTS", wire::TextsTag},
      {"CALL_SITE", zarvo::tokens::call_site_id},
      {"MIXED_SITE", zarvo::tokens::mixed_site_id},
      {"PARENTHESIS", static_cast<std::uint64_t>(Delimiter::Parenthesis)},
      {"BRACKET", static_cast<std::uint64_t>(Delimiter::Bracket)},
      {"BRACE", static_cast<std::uint64_t>(Delimiter::Brace)},
      {"NONE", static_cast<std::uint64_t>(Delimiter::None)},
      {"Derive::FromValue", static_cast<std::uint64_t>(Derive::FromValue)},
      {"Derive::FromRow", static_cast<std::uint64_t>(Derive::FromRow)},
  };
  EXPECT_EQ(bridge_constants(), expected);
}

TEST(Wire, UnknownDeriveIsAnInternalFailure) {
  TokenStream input = zarvo::lexer::lex_valid("enum E { A }", true);
  auto bytes = wire::encode_input(input);
  ZarvoBuffer out = zarvo_derive_expand(7, bytes.data(), bytes.size());
  std::string output(reinterpret_cast<const char*>(out.data), out.len);
  zarvo_derive_free(out);
  EXPECT_NE(output.find("compile_error"), std::string::npos) << output;
  EXPECT_NE(output.find("failed internally: unknown derive id 7"), std::string::npos) << output;
}

}  // namespace
