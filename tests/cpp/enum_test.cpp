// The enum derive's own pieces: discriminant evaluation, the representation
// read from `repr`, and the builder's checks and warnings in their order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fragments.hpp"
#include "from_value/enums/attrs/repr.hpp"
#include "from_value/enums/misc.hpp"
#include "lib.hpp"
#include "platform/lexer.hpp"
#include "platform/literal.hpp"
#include "platform/parser.hpp"

using zarvo::from_value::enums::attrs::container::EnumRepr;
using zarvo::from_value::enums::attrs::container::read_repr;
using zarvo::from_value::enums::misc::get_discriminant;
using zarvo::lexer::lex_valid;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Span;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

// Searches depth first and tests a group before its contents, so an id held by a group's own edge
// yields the group. Returns null when no token carries the id. The pointer leads into `stream`,
// which must outlive it.
const Token* token_with(const TokenStream& stream, zarvo::tokens::SpanId id, bool first) {
  for (const Token& t : stream) {
    if ((first ? t.first_span() : t.last_span()) == id) return &t;
    if (t.is_group()) {
      // The recursion goes into the group's own stream, so the result is still a pointer into the
      // caller's tokens and not into a copy.
      if (const Token* inner = token_with(t.stream, id, first)) return inner;
    }
  }
  return nullptr;
}

// Gives "?" for a missing token, so a span with an unknown id shows up as a text mismatch in the
// test instead of a null dereference.
std::string edge_text(const Token* t, bool first) {
  if (!t) return "?";
  if (!t->is_group()) return t->text;
  // Both tables are indexed by the numeric value of `Delimiter`, so their order has to follow that
  // enum. The empty last entry is for invisible groups, which have no written edge.
  static const char* opens[] = {"(", "[", "{", ""};
  static const char* closes[] = {")", "]", "}", ""};
  return (first ? opens : closes)[static_cast<int>(t->delimiter)];
}

// The input a span covers, as "token" or "first..last"; "call site" for it.
std::string span_text(const TokenStream& stream, Span span) {
  // Tested first because a call-site span names no token of the input, so looking up its ids would
  // be pointless.
  if (span.is_call_site()) return "call site";
  std::string first = edge_text(token_with(stream, span.first, true), true);
  // A span of one token prints without dots: `X` gives "X". A group's opening and closing edges
  // have ids of their own, so `(1)` goes on to the next line and gives "(..)".
  if (span.first == span.last) return first;
  return first + ".." + edge_text(token_with(stream, span.last, false), false);
}

// ------------------------------------------------------------ discriminants

struct DiscriminantCase {
  // Rust expression text. It is also what a failing case prints, through `PrintTo`.
  const char* source;
  const char* value;  // decimal, or nullptr for UnsupportedDiscriminant
  const char* at;     // where the refusal stands
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing parameter would be
// shown as the raw bytes of the struct.
void PrintTo(const DiscriminantCase& c, std::ostream* os) { *os << c.source; }

// Only the `TEST_P` below uses this fixture. The plain `TEST`s named Discriminant run on the
// default fixture, while the parameterized ones are reported under their prefix, as in
// "Literals/Discriminant".
class Discriminant : public ::testing::TestWithParam<DiscriminantCase> {};

TEST_P(Discriminant, EvaluatesOrRefusesAtThePart) {
  const DiscriminantCase& c = GetParam();
  // Kept in a local for the whole test, because `span_text` later searches these same tokens for
  // the ids in the error's span.
  TokenStream stream = lex_valid(c.source, true);
  auto expr = zarvo::parser::parse_expr(stream);
  ASSERT_TRUE(expr.ok()) << c.source;
  auto value = get_discriminant(expr.value());
  if (c.value) {
    ASSERT_TRUE(value.ok()) << c.source;
    // Compared as decimal text, since the largest case, 2^128, fits no built-in integer type of
    // standard C++.
    EXPECT_EQ(value.value().to_string(), c.value) << c.source;
  } else {
    // The streamed part is evaluated only when the assertion fails, which is when a value exists,
    // so `value.value()` is not reached on an error.
    ASSERT_FALSE(value.ok()) << c.source << " gave " << value.value().to_string();
    EXPECT_EQ(value.error().kind(), zarvo::error::Kind::UnsupportedDiscriminant);
    EXPECT_EQ(span_text(stream, value.error().span()), c.at) << c.source;
  }
}

// Underscores are dropped, radix prefixes honoured and type suffixes ignored: `0xffu64` reads the
// digits `ff` and gives 255. Byte literals count as their byte, so `b'a'` is 97. The last two rows
// are 2^64 - 1 and 2^128, which show that evaluation itself has no 64-bit or 128-bit limit; the
// width check belongs to the builder.
INSTANTIATE_TEST_SUITE_P(
    Literals, Discriminant,
    ::testing::Values(DiscriminantCase{"0", "0", ""}, DiscriminantCase{"1_000", "1000", ""},
                      DiscriminantCase{"0x10", "16", ""}, DiscriminantCase{"0o17", "15", ""},
                      DiscriminantCase{"0b1010_1010", "170", ""}, DiscriminantCase{"5u8", "5", ""},
                      DiscriminantCase{"0xffu64", "255", ""}, DiscriminantCase{"b'a'", "97", ""},
                      DiscriminantCase{"b'\\xff'", "255", ""},
                      DiscriminantCase{"18446744073709551615", "18446744073709551615", ""},
                      DiscriminantCase{"340282366920938463463374607431768211456",
                                       "340282366920938463463374607431768211456", ""}));

// Only minus is evaluated, and it may be stacked: `- -1` is 1. The operand is judged before the
// operator: `!-X` is refused at `X`, not at the `!`, and `-!1` at the inner `!1`. With a good
// operand, as in `!1`, the refusal covers the whole unary expression. Written parentheses are not
// looked through, so `-(1)` stops at the group.
INSTANTIATE_TEST_SUITE_P(
    Unary, Discriminant,
    ::testing::Values(DiscriminantCase{"-3", "-3", ""}, DiscriminantCase{"- -1", "1", ""},
                      DiscriminantCase{"-0x80", "-128", ""}, DiscriminantCase{"-b'a'", "-97", ""},
                      DiscriminantCase{"-(1)", nullptr, "(..)"}, DiscriminantCase{"!1", nullptr, "!..1"},
                      DiscriminantCase{"*1", nullptr, "*..1"}, DiscriminantCase{"-!1", nullptr, "!..1"},
                      DiscriminantCase{"!-X", nullptr, "X"}));

// No constant folding takes place: paths, arithmetic, casts, blocks and macro calls are refused,
// each over its full extent, so `1 + 2` reports "1..2". Among literals only integers and bytes
// count: `'a'` is refused although `b'a'` is accepted, and `1e3` is a float even though its value
// is whole.
INSTANTIATE_TEST_SUITE_P(
    Refused, Discriminant,
    ::testing::Values(DiscriminantCase{"(1)", nullptr, "(..)"}, DiscriminantCase{"X", nullptr, "X"},
                      DiscriminantCase{"Self::X", nullptr, "Self..X"},
                      DiscriminantCase{"1 + 2", nullptr, "1..2"},
                      DiscriminantCase{"1 as u8", nullptr, "1..u8"}, DiscriminantCase{"'a'", nullptr, "'a'"},
                      DiscriminantCase{"\"1\"", nullptr, "\"1\""},
                      DiscriminantCase{"b\"1\"", nullptr, "b\"1\""}, DiscriminantCase{"1.0", nullptr, "1.0"},
                      DiscriminantCase{"1e3", nullptr, "1e3"}, DiscriminantCase{"true", nullptr, "true"},
                      DiscriminantCase{"{ 1 }", nullptr, "{..}"},
                      DiscriminantCase{"m!(1)", nullptr, "m..)"}));

// An invisible group, as a macro fragment leaves behind, must not change the result, unlike
// written parentheses, which are refused. The groups are built by hand because plain source text
// cannot express them.
TEST(Discriminant, LooksThroughInvisibleGroups) {
  TokenStream stream;
  stream.push_back(Token::group(Delimiter::None, lex_valid("-7", true)));
  auto expr = zarvo::parser::parse_expr(stream);
  ASSERT_TRUE(expr.ok());
  auto value = get_discriminant(expr.value());
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value.value().to_string(), "-7");

  // A refusal inside stands at the inner expression, not at the group.
  TokenStream refused;
  // `X` is lexed on its own, so its id is 0, which is what the final check expects as the place of
  // the refusal.
  refused.push_back(Token::group(Delimiter::None, lex_valid("X", true)));
  expr = zarvo::parser::parse_expr(refused);
  ASSERT_TRUE(expr.ok());
  value = get_discriminant(expr.value());
  ASSERT_FALSE(value.ok());
  EXPECT_EQ(value.error().span(), Span::at(0));
}

TEST(Discriminant, NegativeLiteralTokenFromAMacro) {
  // One literal token that holds its own sign, as a procedural macro can build it. In Rust source
  // text the minus is a separate token, so this form has to be made by hand to be tested.
  TokenStream stream{Token::literal("-5")};
  auto expr = zarvo::parser::parse_expr(stream);
  ASSERT_TRUE(expr.ok());
  auto value = get_discriminant(expr.value());
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value.value().to_string(), "-5");
}

// ------------------------------------------------------------ representation

struct ReprCase {
  // Attributes only, with no item after them. An empty string stands for an item without
  // attributes.
  const char* attrs;
  const char* type;  // nullptr: the read fails
  const char* at;    // the representation's span, or the error's
  const char* error = "";
};

// Shows the attribute text in GoogleTest's parameter output in place of raw bytes.
void PrintTo(const ReprCase& c, std::ostream* os) { *os << c.attrs; }

class ReprRead : public ::testing::TestWithParam<ReprCase> {};

// A successful read is checked for both the type and its place. The place separates a written
// `isize`, which has its token's span, from the default `isize`, which stands at the call site.
TEST_P(ReprRead, TakesTheFirstIntegerTypeOfTheFirstListForm) {
  const ReprCase& c = GetParam();
  TokenStream stream = lex_valid(c.attrs, true);
  auto attrs = zarvo::parser::parse_attributes(stream);
  ASSERT_TRUE(attrs.ok()) << c.attrs << ": " << attrs.error().message;
  auto repr = read_repr(attrs.value());
  if (c.type) {
    ASSERT_TRUE(repr.ok()) << c.attrs << ": " << repr.error().text();
    EXPECT_EQ(repr.value().repr.ident(), c.type) << c.attrs;
    EXPECT_EQ(span_text(stream, repr.value().repr.span()), c.at) << c.attrs;
  } else {
    ASSERT_FALSE(repr.ok()) << c.attrs;
    EXPECT_EQ(repr.error().text(), c.error) << c.attrs;
    // The error's span is optional, so its presence is asserted before the next line dereferences
    // it.
    ASSERT_TRUE(repr.error().span().has_value());
    EXPECT_EQ(span_text(stream, *repr.error().span()), c.at) << c.attrs;
  }
}

// Entries that are not a plain integer type name are passed over: `C`, `align(4)`, `U8`, `r#u8`,
// paths, strings and `u8 = 1`. In `#[repr(C, u8)]` that leaves `u8`. Only the first attribute in
// list form counts, so `#[repr(C)] #[repr(u8)]` ends at the default `isize`, while `#[repr]` and
// `#[repr = "u8"]` are no lists and let the later `#[repr(i32)]` decide. Any delimiter makes a
// list, as `#[repr[u16]]` shows.
INSTANTIATE_TEST_SUITE_P(
    Chosen, ReprRead,
    ::testing::Values(
        ReprCase{"", "isize", "call site"}, ReprCase{"#[doc = \"x\"]", "isize", "call site"},
        ReprCase{"#[repr(u8)]", "u8", "u8"}, ReprCase{"#[repr(C, u8)]", "u8", "u8"},
        ReprCase{"#[repr(align(4), u16)]", "u16", "u16"}, ReprCase{"#[repr(u8, u16)]", "u8", "u8"},
        ReprCase{"#[repr(C)]", "isize", "call site"}, ReprCase{"#[repr(transparent)]", "isize", "call site"},
        ReprCase{"#[repr(U8)]", "isize", "call site"}, ReprCase{"#[repr(r#u8)]", "isize", "call site"},
        ReprCase{"#[repr(::u8, core::u8, \"u8\", u8 = 1)]", "isize", "call site"},
        ReprCase{"#[repr(C)] #[repr(u8)]", "isize", "call site"},
        ReprCase{"#[repr] #[repr = \"u8\"] #[repr(i32)]", "i32", "i32"},
        ReprCase{"#[repr[u16]]", "u16", "u16"}, ReprCase{"#[zarvo(u8)] #[repr(i64)]", "i64", "i64"},
        ReprCase{"#[repr(i128)]", "i128", "i128"}, ReprCase{"#[repr(u128)]", "u128", "u128"},
        ReprCase{"#[repr(usize)]", "usize", "usize"}, ReprCase{"#[repr(i8)]", "i8", "i8"},
        ReprCase{"#[repr(i16)]", "i16", "i16"}, ReprCase{"#[repr(u32)]", "u32", "u32"},
        ReprCase{"#[repr(i32)]", "i32", "i32"}, ReprCase{"#[repr(u64)]", "u64", "u64"},
        ReprCase{"#[repr(i64)]", "i64", "i64"}, ReprCase{"#[repr(isize)]", "isize", "isize"},
        ReprCase{"#[repr()]", "isize", "call site"}));

// The list must split as a whole before a type is taken from it. `#[repr(u8 u16)]` fails at `u16`
// although a usable `u8` stands first. In `u8,, u16` the error is at the comma found where an
// entry should begin.
INSTANTIATE_TEST_SUITE_P(
    Unsplittable, ReprRead,
    ::testing::Values(ReprCase{"#[repr(u8 u16)]", nullptr, "u16", "expected `,`"},
                      ReprCase{"#[repr(u8,, u16)]", nullptr, ",", "expected identifier or literal"},
                      ReprCase{"#[repr(+)]", nullptr, "+", "expected identifier or literal"}));

TEST(ReprRead, LooksThroughFragments) {
  // #[repr(⟦u8⟧)] from a `ty` fragment, #[⟦repr(u16)⟧] from a `meta` one.
  using Case = std::pair<const char*, const char*>;
  // The byte escapes are the UTF-8 forms of the marks ⟦ and ⟧, which `lex_fragments` turns into
  // invisible groups. The second case nests two of them. A null type marks the case whose read
  // must fail, since `Vec<u8>` in a fragment is no list entry.
  for (auto [attrs, type] : {Case{"#[repr(C, \xE2\x9F\xA6u8\xE2\x9F\xA7)]", "u8"},
                             Case{"#[repr(\xE2\x9F\xA6\xE2\x9F\xA6i32\xE2\x9F\xA7\xE2\x9F\xA7)]", "i32"},
                             Case{"#[\xE2\x9F\xA6repr(u16)\xE2\x9F\xA7]", "u16"},
                             Case{"#[repr(\xE2\x9F\xA6Vec<u8>\xE2\x9F\xA7)]", nullptr}}) {
    TokenStream stream = zarvo::testing::lex_fragments(attrs);
    auto parsed = zarvo::parser::parse_attributes(stream);
    ASSERT_TRUE(parsed.ok()) << attrs << ": " << parsed.error().message;
    auto repr = read_repr(parsed.value());
    if (type == nullptr) {
      EXPECT_FALSE(repr.ok()) << attrs;
      continue;
    }
    ASSERT_TRUE(repr.ok()) << attrs << ": " << repr.error().text();
    EXPECT_EQ(repr.value().repr.ident(), type) << attrs;
    // The span must be that of the inner token. An invisible group's edges print as empty text, so
    // a span on the group could not equal `u8`.
    EXPECT_EQ(span_text(stream, repr.value().repr.span()), type) << attrs;
  }
}

// The second list, `(,,)`, could not be split, so a successful read proves that it was left alone
// once the first list had been found.
TEST(ReprRead, LaterListsAreNeverSplit) {
  TokenStream stream = lex_valid("#[repr(u8)] #[repr(,,)]", true);
  auto attrs = zarvo::parser::parse_attributes(stream);
  ASSERT_TRUE(attrs.ok());
  auto repr = read_repr(attrs.value());
  ASSERT_TRUE(repr.ok());
  EXPECT_EQ(repr.value().repr.type(), EnumRepr::U8);
}

// Takes one value through its life: built from an identifier it keeps that token's span, yet what
// it emits is a fresh `u8` without it.
TEST(ReprRead, PrintsAtTheCallSiteAndComparesWithoutSpans) {
  TokenStream stream = lex_valid("u8", true);
  auto repr = EnumRepr::from_ident(stream.front());
  ASSERT_TRUE(repr.has_value());
  EXPECT_EQ(repr->span(), Span::at(stream.front().span));
  TokenStream out;
  repr->emit(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out.front(), Token::ident("u8"));
  // The two spans differ here, one at the input token and one at the call site, so equality can
  // rest on the type alone. The next check confirms that different types still compare unequal.
  EXPECT_EQ(*repr, EnumRepr(EnumRepr::U8, Span::call_site()));
  EXPECT_FALSE(*repr == EnumRepr::default_repr());
}

// ------------------------------------------------------------------ builder

// The compile errors of a derive's output, in order; empty when it
// generated code.
std::vector<std::string> compile_errors(const TokenStream& out) {
  std::vector<std::string> errors;
  // Written as `i + 2 < size` because the size is unsigned: `size - 2` would wrap to a huge bound
  // for an output of fewer than two tokens.
  for (std::size_t i = 0; i + 2 < out.size(); ++i) {
    // Looks for the sequence `compile_error`, `!`, non-empty group among the top-level tokens
    // only. The emptiness test guards the `front()` call below.
    if (out[i].is_ident("compile_error") && out[i + 1].is_punct('!') && out[i + 2].is_group() &&
        !out[i + 2].stream.empty()) {
      // Decodes the literal, so quotes and escapes are gone and cases can give the plain message.
      // An argument that is no string literal is recorded as "?" and thus still counts as an
      // error.
      errors.push_back(zarvo::literal::string_value(out[i + 2].stream.front().text).value_or("?"));
    }
  }
  return errors;
}

// Each warning's title, shortened: "negative", "above", "sparse V" (the
// variant), "u8", "u16".
std::vector<std::string> warning_tags(const std::string& stderr_text) {
  // Tags keep the order of the output, which lets the cases check the sequence of warnings and not
  // just their presence.
  std::vector<std::string> tags;
  std::size_t at = 0;
  const std::string sparse = "warning: Sparse enum variant ";
  // The trailing colon and space matter: the notes end in "suppress this warning" and would
  // otherwise be counted as warnings too.
  while ((at = stderr_text.find("warning: ", at)) != std::string::npos) {
    std::string line = stderr_text.substr(at, stderr_text.find('\n', at) - at);
    if (line == "warning: negative discriminants for Zarvo enums are discouraging") {
      tags.push_back("negative");
    } else if (line == "warning: Zarvo only supports up to 65535 distinct elements in an enum") {
      tags.push_back("above");
    } else if (line.rfind(sparse, 0) == 0) {
      // Cuts out what stands between the fixed start and ". Consider", for example `E::B`. The
      // next line drops everything through the `::` and leaves "sparse B".
      std::string name = line.substr(sparse.size(), line.find(". Consider") - sparse.size());
      tags.push_back("sparse " + name.substr(name.find("::") + 2));
    } else if (line == "warning: enum representation is suboptimal. Consider the following annotation:") {
      // The suggested type is not in the title but on a later line, so the search runs on from
      // this warning. The 11 skipped characters are the length of the searched text: `  |
      // #[repr(u8)]` gives "u8".
      std::size_t repr = stderr_text.find("  | #[repr(", at);
      tags.push_back(stderr_text.substr(repr + 11, stderr_text.find(')', repr) - repr - 11));
    } else {
      // An unrecognized title is kept whole, so a new or reworded warning makes the comparison
      // fail visibly instead of vanishing.
      tags.push_back(line);
    }
    // Moves past the current match; without it `find` would return the same position forever.
    at += 1;
  }
  return tags;
}

struct BuilderCase {
  // A complete enum with its attributes, passed to the derive as its input.
  const char* item;
  // May be filled together with `error`: warnings already printed stand even when a later check
  // refuses the enum.
  std::vector<std::string> warnings;
  std::string error;  // the first compile error, empty when code is generated
};

void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.item; }

// Puts the environment into a known state before each case, since the derive's output can depend
// on it.
class EnumBuilder : public ::testing::TestWithParam<BuilderCase> {
 protected:
  void SetUp() override {
    // The titles are compared as plain text, so colour codes must stay out of them.
    setenv("NO_COLOR", "1", 1);
    // A manifest directory inherited from the calling environment could let the crate search
    // succeed, while the last refusal case expects it to find nothing.
    unsetenv("CARGO_MANIFEST_DIR");
  }
};

// Runs the whole derive, not the builder alone. The capture encloses just that call, so standard
// error holds nothing but its warnings.
TEST_P(EnumBuilder, ChecksAndWarnsInOrder) {
  const BuilderCase& c = GetParam();
  TokenStream input = lex_valid(c.item, true);
  ::testing::internal::CaptureStderr();
  TokenStream out = zarvo::lib::from_value(input);
  // Ends the capture before any check can leave the test. GoogleTest allows only one stderr
  // capture at a time, so one left open would abort the next case.
  std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(warning_tags(warnings), c.warnings) << c.item << "\n" << warnings;
  std::vector<std::string> errors = compile_errors(out);
  if (c.error.empty()) {
    // `errors.front()` is evaluated only if the expectation fails, when the list has an element.
    EXPECT_TRUE(errors.empty()) << c.item << ": " << errors.front();
  } else {
    ASSERT_FALSE(errors.empty()) << c.item;
    EXPECT_EQ(errors.front(), "FromValue: " + c.error) << c.item;
  }
}

// These texts lack the "FromValue: " prefix, which the test adds in front of every expected error.
const std::string zero_error = "add #[zarvo(explicit_invalid)] attribute to allow";
const std::string too_wide = "representation won't fit into Zarvo integer";

// Range warnings follow declaration order, gap warnings the sorted values: 70000, -1, -2 give
// above, negative, negative, then C and A. Only the variant after a gap is named, so 1, 2, 5, 6
// reports C alone, and equal values form no gap. On the enum, `allow_invalid_discriminants`
// silences the range warnings but not the gaps; on a variant it covers that variant only. The
// suggested type is the smaller of u8 and u16 that fits, and rows with -1 or 70000 expect no
// suggestion.
INSTANTIATE_TEST_SUITE_P(
    DefaultMode, EnumBuilder,
    ::testing::Values(
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A, B }", {}, zero_error},
        BuilderCase{
            "#[zarvo(crate_name = \"db\")] enum E { #[zarvo(explicit_invalid)] A, B, C }", {"u8"}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8)] enum E { A = 1, B, C }", {}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8)] enum E { A = 1, B = 3 }", {"sparse B"}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8)] enum E { A = 2, B = 1 }", {}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8)] enum E { A = 1, B = 2, C = 5, D = 6 }",
                    {"sparse C"},
                    ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8)] enum E { #[zarvo(explicit_invalid)] A = 0,"
                    " #[zarvo(explicit_invalid)] B = 0, C = 1 }",
                    {},
                    ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = -1, B = 1 }",
                    {"negative", "sparse A", "sparse B"},
                    ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = 70000 }", {"above", "sparse A"}, ""},
        // Sorted, -1 follows -2 without a gap.
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = 70000, B = -1, C = -2 }",
                    {"above", "negative", "negative", "sparse C", "sparse A"},
                    ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", allow_invalid_discriminants)] enum E { A = -1, B = 1 }",
                    {"sparse A", "sparse B"},
                    ""},
        BuilderCase{
            "#[zarvo(crate_name = \"db\", allow_sparse_enum)] enum E { #[zarvo(allow_invalid_discriminants)]"
            " A = -1, B = 70000 }",
            {"above"},
            ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u16)] enum E { A = 1, B = 2, C = 3 }", {"u8"}, ""},
        BuilderCase{
            "#[zarvo(crate_name = \"db\", allow_sparse_enum)] enum E { A = 1, B = 300 }", {"u16"}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", allow_sparse_enum)] #[repr(u16)] enum E { A = 1, B = 300 }",
                    {},
                    ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", allow_sparse_enum)] #[repr(u8)] enum E { A = 1, B = 300 }",
                    {"u16"},
                    ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", allow_suboptimal_repr)] enum E { A = 1, B = 2 }", {}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E {}", {"u8"}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8)] enum E {}", {}, ""}));

// With `is_integer` or `is_string` the zero check and all three kinds of warning are off, so 0,
// 70000 and -5 pass silently. Writing `is_integer = false` keeps the default mode, as the refused
// zero in the last row shows.
INSTANTIATE_TEST_SUITE_P(
    OtherModes, EnumBuilder,
    ::testing::Values(
        BuilderCase{"#[zarvo(crate_name = \"db\", is_integer)] enum E { A = 0, B = 70000, C = -5 }", {}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", is_string)] enum E { A = 0, B = 70000, C = -5 }", {}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", is_integer = false)] #[repr(u8)] enum E { A = 1 }", {}, ""},
        BuilderCase{"#[zarvo(crate_name = \"db\", is_integer = false)] #[repr(u8)] enum E { A = 0 }",
                    {},
                    zero_error}));

// Pins the order of checks. The largest accepted value is 2^64 - 2; an implicit B after it reaches
// 2^64 - 1 and is refused. Variants are handled one at a time, so A = -1 has already warned when B
// fails. A variant's shape is tested before its options: the misspelled `renam` on a struct
// variant goes unreported. Container problems come before any variant, as `#[repr(i128)]` with
// `A(u8)` shows.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EnumBuilder,
    ::testing::Values(
        BuilderCase{"#[zarvo(crate_name = \"db\", is_integer)] enum E { A = 18446744073709551614 }", {}, ""},
        BuilderCase{
            "#[zarvo(crate_name = \"db\", is_integer)] enum E { A = 18446744073709551615 }", {}, too_wide},
        BuilderCase{
            "#[zarvo(crate_name = \"db\", is_string)] enum E { A = 18446744073709551614, B }", {}, too_wide},
        // The bound is tested before the range warnings.
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = 18446744073709551615 }", {}, too_wide},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = -1, B = 18446744073709551615 }",
                    {"negative"},
                    too_wide},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = -1, B = 0 }", {"negative"}, zero_error},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = -1, B(u8) }",
                    {"negative"},
                    "non-unit variants are not supported"},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = 70000, B = X }",
                    {"above"},
                    "unsupported discriminant"},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { A = -1, #[zarvo(nope)] B = 1 }",
                    {"negative"},
                    "Unknown field: `nope`"},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(i128)] enum E { A(u8) }", {}, too_wide},
        BuilderCase{"#[zarvo(crate_name = \"db\")] enum E { #[zarvo(renam = \"x\")] A { x: u8 } }",
                    {},
                    "non-unit variants are not supported"},
        BuilderCase{
            "#[zarvo(crate_name = \"db\")] enum E { A() }", {}, "non-unit variants are not supported"},
        BuilderCase{
            "#[zarvo(is_integer, is_string)] #[repr(u128)] enum E { A }", {}, "conflicting attributes"},
        BuilderCase{"#[zarvo(crate_name = \"db\")] #[repr(u8 u8)] enum E { A(u8) }", {}, "expected `,`"},
        BuilderCase{"#[zarvo(nope)] enum E { A(u8) }", {}, "Unknown field: `nope`"},
        // The crate search comes last, after every warning.
        BuilderCase{"enum E { A = 1, B = 3 }",
                    {"sparse B", "u8"},
                    "no suitable crate found, use #[zarvo(crate = \"..\")] to specify the crate name"}));

// Names in warnings are the identifiers as written, raw prefix kept.
TEST(EnumBuilderWarnings, NameRawIdentifiersAsWritten) {
  // A plain `TEST` does not run `EnumBuilder::SetUp`, so colour is turned off here again.
  setenv("NO_COLOR", "1", 1);
  TokenStream input =
      lex_valid("#[zarvo(crate_name = \"db\")] #[repr(u8)] enum r#type { r#in = -1, r#match = 1 }", true);
  ::testing::internal::CaptureStderr();
  TokenStream out = zarvo::lib::from_value(input);
  std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(compile_errors(out).empty());
  // Compares the complete text, layout included, where the table cases look at the titles. The
  // value -1 brings a range warning and a gap warning, and 1 then brings a second gap. `repr(u8)`
  // keeps a representation warning from joining them.
  EXPECT_EQ(warnings,
            "warning: negative discriminants for Zarvo enums are discouraging\n"
            "  | \n  | #[zarvo(allow_invalid_discriminants)]\n  | enum r#type {\n  | \n"
            "  = note: use the following annotation to suppress this warning\n"
            "warning: Sparse enum variant r#type::r#in. Consider annotating with #[zarvo(is_integer)] or "
            "#[zarvo(is_string)].\n"
            "  | \n  | #[zarvo(is_integer)]\n  | enum r#type {\n  | \n"
            "  = note: use #[zarvo(allow_sparse_enum)] to suppress this warning\n"
            "warning: Sparse enum variant r#type::r#match. Consider annotating with #[zarvo(is_integer)] or "
            "#[zarvo(is_string)].\n"
            "  | \n  | #[zarvo(is_integer)]\n  | enum r#type {\n  | \n"
            "  = note: use #[zarvo(allow_sparse_enum)] to suppress this warning\n");
}

// A warning that standard error refuses is dropped; the derive goes on.
TEST(EnumBuilderWarnings, RefusedByStandardErrorAreNoFailure) {
  setenv("NO_COLOR", "1", 1);
  TokenStream input = lex_valid("#[zarvo(crate_name = \"db\")] enum E { A = -1, B = 3 }", true);
  // A duplicate of the real standard error, needed to put descriptor 2 back afterwards.
  int saved = dup(2);
  // On Linux every write to this device fails with "no space left", which makes each warning fail
  // without any mock.
  int full = open("/dev/full", O_WRONLY);
  // Asserted before the redirection, so leaving early cannot strand descriptor 2 on the full
  // device.
  ASSERT_GE(full, 0);
  dup2(full, 2);
  TokenStream out = zarvo::lib::from_value(input);
  // Restored before the checks below, so that whatever is printed from here on reaches the real
  // standard error.
  dup2(saved, 2);
  close(full);
  close(saved);
  EXPECT_TRUE(compile_errors(out).empty());
  // An empty output would also contain no compile error, so this check is what shows that code was
  // generated.
  EXPECT_FALSE(out.empty());
}

}  // namespace
