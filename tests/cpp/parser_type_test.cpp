/*
 * Checks the type and path parsers by lexing Rust source text, parsing it, and comparing a compact
 * text dump of the tree, or the error message, with what is expected. Two parameterised fixtures
 * take their cases from tables, one for accepted types and one for refused ones. The other tests
 * cover what a table row cannot express, such as a stream edited by hand or a source nested ten
 * thousand deep. Accepted table rows must also span the whole stream, so a parser that stops early
 * does not pass on a matching dump alone.
 */
#include <gtest/gtest.h>

#include "platform/lexer.hpp"
#include "platform/parser.hpp"
#include "syntax_dump.hpp"

using zarvo::lexer::lex_valid;
using zarvo::parser::parse_path;
using zarvo::parser::parse_type;
using zarvo::syntax::TypeKind;
using zarvo::testing::dump;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

// The tree is written in prefix form, which makes precedence visible: `[u8; N * 2 + 1]` is
// expected as `(array u8 (+ (* N 2) 1))`, with the product nested inside the sum.
struct TypeCase {
  const char* source;
  const char* tree;
};

class TypeTree : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTree, ParsesTheRustTypeGrammar) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_type(stream);
  // ASSERT, because the lines below call value(). The streamed text is evaluated only on failure,
  // so error() is not asked for after a successful parse.
  ASSERT_TRUE(parsed.ok()) << GetParam().source << ": " << parsed.error().message;
  EXPECT_EQ(dump(parsed.value()), GetParam().tree) << GetParam().source;
  // Both sizes count top-level tokens, and a delimited group is one token: `fn()` counts two, `fn`
  // and the parentheses.
  EXPECT_EQ(parsed.value().range.size(), stream.size());
}

// In the `qpath` dumps the number after `as` is how many leading path segments belong to the
// trait: 1 for `<T as Trait>::Assoc`, 0 for `<T>::Assoc`. In the `Foo<...>` row the lone `N` stays
// a type, since syntax alone cannot tell it from a constant, while `{ N + 1 }` is a const
// argument.
INSTANTIATE_TEST_SUITE_P(
    Paths, TypeTree,
    ::testing::Values(
        TypeCase{"u8", "u8"}, TypeCase{"r#type", "r#type"}, TypeCase{"Vec<T>", "Vec<T>"},
        TypeCase{"::std::collections::HashMap<K, Vec<V>>", "::std::collections::HashMap<K, Vec<V>>"},
        TypeCase{"Vec::<u8>", "Vec::<u8>"}, TypeCase{"Self", "Self"}, TypeCase{"crate::a::B", "crate::a::B"},
        TypeCase{"super::B", "super::B"}, TypeCase{"Cow<'a, str>", "Cow<'a, str>"},
        TypeCase{"Foo<3, -1, { N + 1 }, true, N>",
                 "Foo<(const 3), (const (- 1)), (const (block { N + 1 })), (const true), N>"},
        TypeCase{"Iterator<Item = u8>", "Iterator<(assoc Item u8)>"},
        TypeCase{"Trait<N = 3>", "Trait<(assoc_const N 3)>"},
        TypeCase{"Iterator<Item: Clone + 'a>", "Iterator<(constraint Item Clone + 'a)>"},
        TypeCase{"LendingIter<Item<'a> = &'a T>", "LendingIter<(assoc Item< 'a > (ref 'a T))>"},
        TypeCase{"Box<dyn Fn(u8, &str) -> bool + Send>", "Box<(dyn Fn(u8, (ref str)) -> bool + Send)>"},
        TypeCase{"<T as Trait>::Assoc", "(qpath T as 1 Trait::Assoc)"},
        TypeCase{"<T>::Assoc", "(qpath T as 0 Assoc)"},
        TypeCase{"<Vec<T> as IntoIterator>::IntoIter", "(qpath Vec<T> as 1 IntoIterator::IntoIter)"},
        TypeCase{"<<A as B>::C as D>::E", "(qpath (qpath A as 1 B::C) as 1 D::E)"}));

// Near-identical spellings sit side by side here because they must give different trees: `(u8,)`
// is a tuple but `(u8)` a parenthesised type, and `Trait + Send` is `bare` where `dyn` is not
// written. `&&str` has to come out as two references although its marks are joined.
INSTANTIATE_TEST_SUITE_P(
    Forms, TypeTree,
    ::testing::Values(
        TypeCase{"&'a mut [T]", "(ref 'a mut (slice T))"}, TypeCase{"&&str", "(ref (ref str))"},
        TypeCase{"*const u8", "(ptr const u8)"}, TypeCase{"*mut ()", "(ptr mut (tuple))"},
        TypeCase{"[u8; 4]", "(array u8 4)"}, TypeCase{"[u8; N * 2 + 1]", "(array u8 (+ (* N 2) 1))"},
        TypeCase{"[[u8; 2]; size_of::<u64>()]", "(array (array u8 2) (call size_of::<u64>))"},
        TypeCase{"(u8,)", "(tuple u8)"}, TypeCase{"(u8, String)", "(tuple u8 String)"},
        TypeCase{"(u8)", "(paren u8)"}, TypeCase{"!", "!"}, TypeCase{"_", "_"}, TypeCase{"fn()", "(fn [])"},
        TypeCase{"fn(u8) -> u8", "(fn [u8] -> u8)"},
        TypeCase{"unsafe extern \"C\" fn(x: i32, ...) -> i32",
                 "(fn unsafe extern \"C\" [x: i32, ...] -> i32)"},
        TypeCase{"extern fn(_: u8, args: ...)", "(fn extern [_: u8, args : ...])"},
        TypeCase{"for<'a> fn(&'a u8) -> &'a u8", "(fn for < 'a > [(ref 'a u8)] -> (ref 'a u8))"},
        TypeCase{"dyn Trait + 'a", "(dyn Trait + 'a)"},
        TypeCase{"dyn for<'a> Fn(&'a u8)", "(dyn for < 'a > Fn((ref 'a u8)))"},
        TypeCase{"for<'a> Fn(&'a u8) + Send", "(bare for < 'a > Fn((ref 'a u8)) + Send)"},
        TypeCase{"Trait + Send", "(bare Trait + Send)"}, TypeCase{"?Sized + Trait", "(bare ?Sized + Trait)"},
        TypeCase{"(Trait) + Send", "(bare (paren Trait) + Send)"},
        TypeCase{"dyn (Trait) + Send", "(dyn (paren Trait) + Send)"},
        TypeCase{"&(dyn Trait + Send)", "(ref (paren (dyn Trait + Send)))"},
        TypeCase{"impl Iterator<Item = u8> + '_", "(impl Iterator<(assoc Item u8)> + '_)"},
        TypeCase{"impl Sized + use<'a, T>", "(impl Sized + (use use < 'a , T >))"},
        TypeCase{"Box<dyn ~const Tr>", "Box<(dyn ~const Tr)>"}, TypeCase{"m!(u8)", "(macro m)"},
        TypeCase{"PhantomData<fn() -> T>", "PhantomData<(fn [] -> T)>"}));

TEST(TypeTree, InvisibleGroupIsOneType) {
  // A macro's $t:ty arrives as a group without delimiters.
  TokenStream stream = lex_valid("Vec<X>", true);
  // The stream is `Vec`, `<`, `X`, `>`, so index 2 is the placeholder `X`, which the group
  // replaces.
  stream[2] = Token::group(Delimiter::None, lex_valid("&'a str"), 50);
  auto parsed = parse_type(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(dump(parsed.value()), "Vec<(group (ref 'a str))>");
}

TEST(TypeTree, ReferenceTakesNoBoundsOfItsOwn) {
  // `&dyn A + B` is ambiguous in Rust; the reference stops before "+".
  TokenStream stream = lex_valid("&dyn A + B", true);
  auto parsed = parse_type(stream);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().message, "unexpected token");
  // The tokens are `&`, `dyn`, `A`, `+`, `B`; index 3 is the `+`, the first token left once the
  // reference type has ended.
  EXPECT_EQ(parsed.error().span, stream[3].whole_span());
}

struct BadType {
  const char* source;
  const char* message;
};

class TypeError : public ::testing::TestWithParam<BadType> {};

TEST_P(TypeError, SaysWhatWasExpected) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_type(stream);
  ASSERT_FALSE(parsed.ok()) << GetParam().source;
  EXPECT_EQ(parsed.error().message, GetParam().message) << GetParam().source;
}

// `Vec<u8` reaches the parser because `<` is an ordinary mark to the lexer, not a delimiter that
// must be closed. `u8 u16` fails differently from the rest: a complete type is read first, and the
// leftover token is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, TypeError,
    ::testing::Values(BadType{"", "expected type"}, BadType{"Vec<u8", "expected `,` or `>`"},
                      BadType{"Vec<u8 u16>", "expected `,` or `>`"},
                      BadType{"*u8", "expected `const` or `mut`"}, BadType{"[u8; ]", "expected expression"},
                      BadType{"impl", "expected trait bound"}, BadType{"struct", "expected type"},
                      BadType{"fn(u8) ->", "expected type"}, BadType{"u8 u16", "unexpected token"}));

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Each source recurses through a different part of the grammar, the last one through the
// expression of an array length. A route that did not count its depth would exhaust the stack and
// end the whole test program instead of returning an error.
TEST(TypeError, DeepNestingFailsCleanly) {
  const std::size_t deep = 10000;
  for (const std::string& source : {
           repeat("Vec<", deep) + "u8" + repeat(">", deep),
           repeat("&", deep) + "u8",
           repeat("(", deep) + "u8" + repeat(")", deep),
           repeat("[", deep) + "u8" + repeat("]", deep),
           repeat("<", deep) + "T" + repeat(">::A", deep),
           repeat("fn() -> ", deep) + "u8",
           repeat("dyn Fn(", deep) + "u8" + repeat(")", deep),
           "[u8; " + repeat("(", deep) + "1" + repeat(")", deep) + "]",
       }) {
    TokenStream stream = lex_valid(source, true);
    auto parsed = parse_type(stream);
    // Only the first 20 characters are printed, since the sources are huge: the `Vec<` one has
    // 40000 + 2 + 10000 characters.
    ASSERT_FALSE(parsed.ok()) << source.substr(0, 20);
    EXPECT_EQ(parsed.error().message, "nesting too deep") << source.substr(0, 20);
  }
}

TEST(PathParse, WholeStreamIsOnePath) {
  for (const char* good : {"f", "my::func", "::a::b", "Vec<u8>::new", "Vec::<u8>::new", "crate::x", "r#fn"}) {
    TokenStream stream = lex_valid(good, true);
    auto parsed = parse_path(stream);
    ASSERT_TRUE(parsed.ok()) << good << ": " << parsed.error().message;
    EXPECT_EQ(parsed.value().range.size(), stream.size()) << good;
  }
  // `a b` parses as a path but leaves a token over, and `a::` lacks its last segment. `a::fn` is
  // refused for the keyword, while `r#fn` above is accepted. `<T as X>::y` is a valid type but not
  // a plain path.
  for (const char* bad : {"", "a b", "a::", "1", "a::fn", "<T as X>::y", "&a"}) {
    TokenStream stream = lex_valid(bad, true);
    EXPECT_FALSE(parse_path(stream).ok()) << bad;
  }
}

}  // namespace
