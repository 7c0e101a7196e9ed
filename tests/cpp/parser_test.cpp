#include "platform/parser.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "fragments.hpp"
#include "platform/lexer.hpp"
#include "platform/printer.hpp"
#include "syntax_dump.hpp"

using zarvo::lexer::lex_valid;
using zarvo::parser::parse_derive_input;
using zarvo::parser::parse_generic_param_list;
using zarvo::syntax::DataKind;
using zarvo::syntax::DeriveInput;
using zarvo::syntax::FieldsKind;
using zarvo::syntax::TokenRange;
using zarvo::testing::dump;
using zarvo::testing::lex_fragments;
using zarvo::testing::text_of;
using zarvo::testing::written_out;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

// The ranges lie in order within [begin, end) and cover it, with at most one
// comma (or the given punctuation) between two of them and after the last.
void expect_tiles(const Token* begin, const Token* end, std::vector<TokenRange> ranges, const char* what) {
  // Callers collect ranges by kind, not by position. In `struct S<T>(T) where T: Default;` the
  // where clause comes after the fields group but is pushed before it, so the walk below needs
  // them sorted.
  std::sort(ranges.begin(), ranges.end(), [](TokenRange a, TokenRange b) { return a.begin < b.begin; });
  const Token* at = begin;
  for (TokenRange range : ranges) {
    // A part that was not written, such as the generics of `struct S;`, has an empty range. It
    // covers no token, so it must not take part in the comparison with the current position.
    if (range.empty()) continue;
    // Steps over a single separator, and only if the range does not begin right here. For `T:
    // Clone, 'a: 'b` the position stands on the comma after the first range and moves one token on
    // to `'a`. A second comma would stay in the way and fail the next check.
    if (at != range.begin && at->is_punct(',')) ++at;
    // A fatal assertion returns from this helper only. The calling test goes on and is still
    // reported as failed.
    ASSERT_EQ(at, range.begin) << what << ": gap or overlap before " << text_of(range);
    at = range.end;
  }
  // Allows the trailing comma of a list such as `(T,)`. The test against end comes first because
  // end is one past the last token and must not be read.
  if (at != end && at->is_punct(',')) ++at;
  EXPECT_EQ(at, end) << what << ": tokens left uncovered";
}

// Checks the tokens inside a group; its delimiters are not part of its stream. An empty group with
// no ranges passes, since begin and end are then the same.
void expect_tiles(const Token& group, std::vector<TokenRange> ranges, const char* what) {
  expect_tiles(group.stream.data(), group.stream.data() + group.stream.size(), std::move(ranges), what);
}

// Works for any node type with a `range` member and keeps the order of the nodes. Callers may
// append further ranges to the result, as expect_covering() does with the attributes.
template <class Node>
std::vector<TokenRange> ranges_of(const std::vector<Node>& nodes) {
  std::vector<TokenRange> out;
  for (const Node& node : nodes) out.push_back(node.range);
  return out;
}

// Gives each field as " [...]" with a leading space, so the result can be put straight after a
// kind or a variant name. The type goes through dump() and shows its tree, while attributes and
// visibility show their tokens: `pub a: &'a T` becomes " [pub a: (ref 'a T)]". An unnamed field
// has no ident and so no "name: " part. No fields give an empty string.
std::string summary(const zarvo::syntax::Fields& fields) {
  std::string out;
  for (const auto& field : fields.fields) {
    out += " [";
    for (const auto& attr : field.attrs) out += "#" + text_of(attr.meta.range) + " ";
    if (!field.vis.range.empty()) out += text_of(field.vis.range) + " ";
    if (field.ident) out += field.ident->text + ": ";
    out += dump(field.type) + "]";
  }
  return out;
}

// One line per part of the item, each part printed from its own tokens.
std::string summary(const DeriveInput& input) {
  std::string out;
  for (const auto& attr : input.attrs) out += "#" + text_of(attr.meta.range) + "\n";
  if (!input.vis.range.empty()) out += "vis " + text_of(input.vis.range) + "\n";
  // Both pointers are followed without a check, so this function may only be given an item from a
  // successful parse.
  out += input.data.keyword->text + " " + input.ident->text + "\n";
  for (const auto& param : input.generics.params) {
    // Three views of one parameter: all its tokens, the tokens without the default, and the name
    // alone. `const N: usize = 3` gives "const N : usize = 3 | const N : usize | N". Without a
    // default the first two columns are equal.
    out += "param " + text_of(param.range) + " | " + text_of(param.without_default()) + " | " +
           text_of(param.name) + "\n";
  }
  if (input.generics.where_clause) {
    for (const auto& predicate : input.generics.where_clause->predicates) {
      out += "where " + text_of(predicate.range) + "\n";
    }
  }
  // Structs and unions always get a "fields" line, even a unit struct. An enum gets one line per
  // variant instead, so `enum E {}` ends after its name.
  switch (input.data.kind) {
    case DataKind::Struct:
    case DataKind::Union: {
      const char* kind = input.data.fields.kind == FieldsKind::Named     ? "named"
                         : input.data.fields.kind == FieldsKind::Unnamed ? "unnamed"
                                                                         : "unit";
      out += std::string("fields ") + kind + summary(input.data.fields) + "\n";
      break;
    }
    case DataKind::Enum:
      for (const auto& variant : input.data.variants) {
        out += "variant";
        for (const auto& attr : variant.attrs) out += " #" + text_of(attr.meta.range);
        out += " " + variant.ident->text;
        // The kind of a variant's fields is not printed, so `A { }` and `B()` look the same here
        // as variants without any fields.
        if (variant.fields.kind != FieldsKind::Unit) out += summary(variant.fields);
        if (variant.discriminant) out += " = " + dump(*variant.discriminant);
        out += "\n";
      }
      break;
  }
  return out;
}

// Every node of the item covers its tokens exactly, level by level.
void expect_covering(const TokenStream& stream, const DeriveInput& input) {
  // Collects the parts that stand at the top level of the item. Optional parts are added only if
  // present, and the order does not matter because expect_tiles() sorts. Groups count as one token
  // here; their contents are checked further down.
  std::vector<TokenRange> top = ranges_of(input.attrs);
  top.push_back(input.vis.range);
  top.push_back(TokenRange::of(*input.data.keyword));
  top.push_back(TokenRange::of(*input.ident));
  top.push_back(input.generics.range);
  if (input.generics.where_clause) top.push_back(input.generics.where_clause->range);
  if (input.data.fields.group) top.push_back(TokenRange::of(*input.data.fields.group));
  if (input.data.brace) top.push_back(TokenRange::of(*input.data.brace));
  if (input.data.semicolon) top.push_back(TokenRange::of(*input.data.semicolon));
  expect_tiles(stream.data(), stream.data() + stream.size(), top, "item");

  const auto& generics = input.generics;
  // The range of the generics includes the angle brackets, so the parameters must tile what lies
  // between them: for `<T, U>`, three of the five tokens. `<>` leaves nothing between and passes
  // with no parameters. Absent generics must be skipped, since stepping inwards from an empty
  // range would put the start behind the end.
  if (!generics.range.empty()) {
    expect_tiles(generics.range.begin + 1, generics.range.end - 1, ranges_of(generics.params), "generics");
  }
  if (generics.where_clause) {
    const auto& clause = *generics.where_clause;
    // The clause begins with the `where` keyword, which belongs to no predicate. It has no closing
    // token, so its end is used as it is.
    expect_tiles(clause.range.begin + 1, clause.range.end, ranges_of(clause.predicates), "where clause");
  }
  // Shared by the item itself and by each variant. Fields without a group, as in a unit struct,
  // have nothing to cover.
  auto fields = [&](const zarvo::syntax::Fields& f) {
    if (f.group) expect_tiles(*f.group, ranges_of(f.fields), "fields");
  };
  fields(input.data.fields);
  // The variants must tile the contents of the enum's braces, and then the fields of each variant
  // must tile their own group. How far a variant reaches over its attributes, name and
  // discriminant is tested on its own below.
  if (input.data.brace) {
    expect_tiles(*input.data.brace, ranges_of(input.data.variants), "variants");
    for (const auto& variant : input.data.variants) fields(variant.fields);
  }
}

// A Rust item and the exact text summary() must give for it. Printed tokens are separated by
// spaces, so `pub(crate)` is expected as "pub ( crate )".
struct ItemCase {
  const char* source;
  const char* summary;
};

class DeriveInputTable : public ::testing::TestWithParam<ItemCase> {};

TEST_P(DeriveInputTable, ParsesAndPrintsBack) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_derive_input(stream);
  // Must be fatal, because the lines below read the value, which exists only after a successful
  // parse.
  ASSERT_TRUE(parsed.ok()) << GetParam().source << ": " << parsed.error().message;
  EXPECT_EQ(summary(parsed.value()), GetParam().summary) << GetParam().source;
  // The summary shows what the parser kept but would not reveal a token that it skipped without
  // recording it. The covering check does.
  expect_covering(stream, parsed.value());
}

INSTANTIATE_TEST_SUITE_P(
    Structs, DeriveInputTable,
    ::testing::Values(
        ItemCase{"pub struct S;", "vis pub\nstruct S\nfields unit\n"},
        ItemCase{"struct S {}", "struct S\nfields named\n"},
        ItemCase{"struct S();", "struct S\nfields unnamed\n"},
        ItemCase{"pub(crate) struct T(pub u8, pub(super) String,);",
                 "vis pub ( crate )\nstruct T\nfields unnamed [pub u8] [pub ( super ) String]\n"},
        ItemCase{"pub(in crate::a) struct U { pub(self) a: u8, r#type: r#fn }",
                 "vis pub ( in crate :: a )\nstruct U\nfields named [pub ( self ) a: u8] [r#type: r#fn]\n"},
        ItemCase{"struct V(pub (u8, u16));", "struct V\nfields unnamed [pub (tuple u8 u16)]\n"},
        ItemCase{"struct r#Raw { a: () }", "struct r#Raw\nfields named [a: (tuple)]\n"},
        ItemCase{
            "/// Doc\n#[cfg(test)]\n#[derive(Debug)]\nstruct S<'a, 'b: 'a + 'static, T: Clone + 'a = u8, "
            "const N: usize = 3> where T: Copy, 'b: 'a, { #[zarvo(json)] a: &'a T, b: [u8; N] }",
            "#doc = r\" Doc\"\n#cfg ( test )\n#derive ( Debug )\nstruct S\n"
            "param 'a | 'a | 'a\n"
            "param 'b : 'a + 'static | 'b : 'a + 'static | 'b\n"
            "param T : Clone + 'a = u8 | T : Clone + 'a | T\n"
            "param const N : usize = 3 | const N : usize | N\n"
            "where T : Copy\nwhere 'b : 'a\n"
            "fields named [#zarvo ( json ) a: (ref 'a T)] [b: (array u8 N)]\n"},
        ItemCase{"struct S<#[cfg(x)] T: ?Sized, #[a] 'a, #[b] const C: bool = { true }>(PhantomData<&'a T>) "
                 "where T: Default;",
                 "struct S\nparam # [ cfg ( x ) ] T : ? Sized | # [ cfg ( x ) ] T : ? Sized | T\n"
                 "param # [ a ] 'a | # [ a ] 'a | 'a\n"
                 "param # [ b ] const C : bool = { true } | # [ b ] const C : bool | C\n"
                 "where T : Default\nfields unnamed [PhantomData<(ref 'a T)>]\n"},
        ItemCase{"struct S<T: Iterator<Item = u8>>(T);",
                 "struct S\nparam T : Iterator < Item = u8 > | T : Iterator < Item = u8 > | T\n"
                 "fields unnamed [T]\n"},
        ItemCase{
            "struct S<F: for<'a> Fn(&'a u8) -> bool, G: (Clone) + Send,>(F, G);",
            "struct S\nparam F : for < 'a > Fn ( & 'a u8 ) -> bool | F : for < 'a > Fn ( & 'a u8 ) -> bool | F\n"
            "param G : ( Clone ) + Send | G : ( Clone ) + Send | G\n"
            "fields unnamed [F] [G]\n"},
        ItemCase{"struct S<T> where for<'a> &'a T: IntoIterator, T: { t: T }",
                 "struct S\nparam T | T | T\nwhere for < 'a > & 'a T : IntoIterator\nwhere T :\n"
                 "fields named [t: T]\n"},
        ItemCase{"struct S<T> where T: Clone;", "struct S\nparam T | T | T\nwhere T : Clone\nfields unit\n"},
        ItemCase{"struct S<>;", "struct S\nfields unit\n"},
        ItemCase{"struct E<const N: usize = { 1 + 2 }, const M: i8 = -1, const K: u8 = N>;",
                 "struct E\nparam const N : usize = { 1 + 2 } | const N : usize | N\n"
                 "param const M : i8 = - 1 | const M : i8 | M\nparam const K : u8 = N | const K : u8 | K\n"
                 "fields unit\n"},
        ItemCase{"union U<T: Copy> { a: T, b: u32 }",
                 "union U\nparam T : Copy | T : Copy | T\nfields named [a: T] [b: u32]\n"}));

// Discriminants are printed as prefix trees, which makes grouping visible: `1 << 3` is "(<< 1 3)"
// and `- -1` is "(- (- 1))". Written parentheses stay as a node of their own, so `-(1)` is "(-
// (paren 1))".
INSTANTIATE_TEST_SUITE_P(
    Enums, DeriveInputTable,
    ::testing::Values(
        ItemCase{"enum E {}", "enum E\n"},
        ItemCase{"pub enum E<'a, T: 'a, const N: usize> { A, B(T,), C { x: &'a [T; N] }, }",
                 "vis pub\nenum E\nparam 'a | 'a | 'a\nparam T : 'a | T : 'a | T\n"
                 "param const N : usize | const N : usize | N\n"
                 "variant A\nvariant B [T]\nvariant C [x: (ref 'a (array T N))]\n"},
        ItemCase{"#[repr(u8)] enum E { #[zarvo(rename = \"a\")] A = 1, B = -(1), C = !1, D = 1 << 3, "
                 "E = 0x10 as u8, F = - -1, G = b'a', H = X::Y + f(2) }",
                 "#repr ( u8 )\nenum E\n"
                 "variant #zarvo ( rename = \"a\" ) A = 1\nvariant B = (- (paren 1))\nvariant C = (! 1)\n"
                 "variant D = (<< 1 3)\nvariant E = (as 0x10 u8)\nvariant F = (- (- 1))\nvariant G = b'a'\n"
                 "variant H = (+ X::Y (call f 2))\n"},
        ItemCase{"enum E { A { } = 1, B() }", "enum E\nvariant A = 1\nvariant B\n"},
        ItemCase{"enum E<T> where T: Into<u8> { A }",
                 "enum E\nparam T | T | T\nwhere T : Into < u8 >\nvariant A\n"}));

TEST(DeriveInput, SpansOfTheStructKeywordAndTheVariants) {
  TokenStream stream = lex_valid("#[a] pub struct S(u8);", true);
  auto parsed = parse_derive_input(stream);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().data.keyword, &stream[3]);
  EXPECT_EQ(parsed.value().data.keyword->text, "struct");

  TokenStream e = lex_valid("enum E { #[x] A = 1, B }", true);
  auto parsed_enum = parse_derive_input(e);
  ASSERT_TRUE(parsed_enum.ok());
  const auto& a = parsed_enum.value().data.variants[0];
  const Token& brace = e[2];
  // The variant runs from its first attribute to its discriminant.
  EXPECT_EQ(a.range.span(),
            zarvo::tokens::Span::join(brace.stream[0].whole_span(), brace.stream[4].whole_span()));
  EXPECT_EQ(a.discriminant->range.span(), brace.stream[4].whole_span());
}

TEST(DeriveInput, InvisibleGroupsFromMacros) {
  // struct S { ⟦pub⟧ a: ⟦Vec<u8>⟧ } enum E { A = ⟦-1⟧ } with ⟦⟧ for the vis
  // fragment left empty.
  TokenStream s = lex_valid("V struct S { W a: X }", true);
  // V, W and X are placeholders: they are lexed to make room for a token and then replaced by a
  // group without delimiters. The last argument of Token::group sets the group's span, which is
  // compared with the discriminant's further down.
  s[0] = Token::group(Delimiter::None, {}, 90);
  s[3].stream[0] = Token::group(Delimiter::None, lex_valid("pub"), 91);
  s[3].stream[3] = Token::group(Delimiter::None, lex_valid("Vec<u8>"), 92);
  auto parsed = parse_derive_input(s);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  // An empty group means no visibility was written, yet its token is still in the stream. The
  // covering check below therefore requires the item to account for it even though the kind is
  // Inherited.
  EXPECT_EQ(parsed.value().vis.kind, zarvo::syntax::VisibilityKind::Inherited);
  const auto& field = parsed.value().data.fields.fields.at(0);
  EXPECT_EQ(field.vis.kind, zarvo::syntax::VisibilityKind::Public);
  // The range holds the group as one token of the outer stream, not the `pub` inside it.
  EXPECT_EQ(field.vis.range.size(), 1u);
  EXPECT_EQ(dump(field.type), "(group Vec<u8>)");
  expect_covering(s, parsed.value());

  TokenStream e = lex_valid("enum E { A = X }", true);
  e[2].stream[2] = Token::group(Delimiter::None, lex_valid("-1"), 93);
  auto parsed_enum = parse_derive_input(e);
  ASSERT_TRUE(parsed_enum.ok()) << parsed_enum.error().message;
  const auto& discriminant = *parsed_enum.value().data.variants.at(0).discriminant;
  EXPECT_EQ(dump(discriminant), "(group (- 1))");
  // The discriminant takes the span of the group that stands in the enum's stream, 93, rather than
  // the spans of the `-` and `1` within.
  EXPECT_EQ(discriminant.range.span(), zarvo::tokens::Span::at(93));

  // #[⟦zarvo(json)⟧], as a `meta` fragment leaves it.
  TokenStream m = lex_valid("#[X] struct S;", true);
  // Token 1 is the bracket group after `#`, and its only token is replaced. The parser has to look
  // through the invisible group to find the path `zarvo`.
  m[1].stream[0] = Token::group(Delimiter::None, lex_valid("zarvo(json)"), 94);
  auto parsed_meta = parse_derive_input(m);
  ASSERT_TRUE(parsed_meta.ok()) << parsed_meta.error().message;
  EXPECT_TRUE(parsed_meta.value().attrs.at(0).meta.path.is_ident("zarvo"));
}

// An item whose fragments arrive in invisible groups parses as the same item
// written out, each group kept where it stood.
class FragmentTwin : public ::testing::TestWithParam<const char*> {};

// A summary as it would read with every invisible group written out: the
// group marks gone, and a dumped `(group x)` as `x`.
std::string without_group_marks(std::string text) {
  for (std::string_view mark : {"\xE2\x9F\xA6 ", " \xE2\x9F\xA7", "\xE2\x9F\xA6", "\xE2\x9F\xA7"}) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.erase(at, mark.size());
  }
  for (std::size_t at = text.find("(group "); at != std::string::npos; at = text.find("(group ", at)) {
    std::size_t depth = 0, end = at;
    for (; end < text.size(); ++end) {
      if (text[end] == '(') ++depth;
      if (text[end] == ')' && --depth == 0) break;
    }
    text.erase(end, 1);
    text.erase(at, 7);
  }
  return text;
}

TEST_P(FragmentTwin, ParsesAsTheItemWrittenOut) {
  TokenStream fragments = lex_fragments(GetParam());
  auto parsed = parse_derive_input(fragments);
  ASSERT_TRUE(parsed.ok()) << GetParam() << ": " << parsed.error().message;
  expect_covering(fragments, parsed.value());
  TokenStream plain = lex_valid(written_out(GetParam()), true);
  auto twin = parse_derive_input(plain);
  ASSERT_TRUE(twin.ok()) << written_out(GetParam()) << ": " << twin.error().message;
  EXPECT_EQ(without_group_marks(summary(parsed.value())), summary(twin.value())) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Lifetimes, FragmentTwin,
    ::testing::Values("struct N<⟦'a⟧>(&⟦'a⟧ str);",
                      "struct N<⟦⟦'a⟧⟧: 'static, 'b: ⟦'a⟧ + 'c>(&'a mut &'b u8);",
                      "struct N<#[cfg(x)] ⟦'a⟧>(u8);", "struct N<'a, 'b>(u8) where 'b: ⟦'a⟧, ⟦'a⟧: 'b;",
                      "struct N<T>(T) where for<⟦'a⟧, 'b> T: Fn(&⟦'a⟧ u8);",
                      "struct N(for<⟦'a⟧> fn(&⟦'a⟧ str) -> &⟦'a⟧ str);",
                      "struct N<'a, T: ⟦'a⟧>(Cow<⟦'a⟧, str>, Box<dyn for<⟦'b⟧> Fn(&'b u8) + ⟦'a⟧>);",
                      "struct N<T>(T) where T: ⟦'a⟧ + Clone;",
                      "enum E { A = ⟦'a⟧: loop { break ⟦'a⟧ 1; } }"));

INSTANTIATE_TEST_SUITE_P(PathsAndLiterals, FragmentTwin,
                         ::testing::Values("struct N(pub(in ⟦crate::m⟧) u8);",
                                           "#[⟦zarvo⟧(json)] #[⟦a::b⟧] struct N;",
                                           "struct N(extern ⟦\"C\"⟧ fn());",
                                           "struct N<T: ⟦Iterator<Item = u8>⟧>(<T as ⟦Tr⟧>::A);"));

// The edition keywords that an item can hold as names, since the compiler
// parsed it in an edition that does not reserve them.
INSTANTIATE_TEST_SUITE_P(
    EditionNames, FragmentTwin,
    ::testing::Values("struct gen<⟦'a⟧, gen> { gen: gen::Gen<gen>, r#gen: r#gen }",
                      "enum async { await = ⟦try⟧, dyn(dyn::X, dyn), gen { x: <gen as async>::X } }",
                      "struct try<⟦'a⟧>(Arr<{ async }>, [u8; dyn], fn(gen: u8), Box<dyn gen>);"));

TEST(DeriveInput, ConstArgumentFragmentsAreExpressions) {
  // Arr<⟦1 + 1⟧>: an `expr` fragment, which is no type, stands as a const
  // argument; ⟦N⟧ is a type, as the compiler reads a lone name too.
  TokenStream stream = lex_fragments("struct N(Arr<⟦1 + 1⟧, ⟦{ 2 }⟧, ⟦-1⟧, ⟦N⟧, ⟦Vec<u8>⟧, Item = ⟦3⟧>);");
  auto parsed = parse_derive_input(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(
      dump(parsed.value().data.fields.fields.at(0).type),
      "Arr<(const (group (+ 1 1))), (const (group (block { 2 }))), (const (group (- 1))), (group N), (group Vec<u8>), "
      "(assoc_const Item (group 3))>");
}

// An item that must be refused, with the exact message and the place of the error.
struct BadItem {
  const char* source;
  const char* message;
  const char* at;  // the offending token's text; "" for the end of input
};

class DeriveInputError : public ::testing::TestWithParam<BadItem> {};

// Searches depth first, so it returns the first match in source order, or null if there is none. A
// group never matches by itself; only its contents are searched. The text in a BadItem must
// therefore not occur earlier in the source than the offending token.
const Token* find_token(const TokenStream& stream, std::string_view text) {
  for (const Token& t : stream) {
    if (!t.is_group() && t.text == text) return &t;
    if (t.is_group()) {
      if (const Token* inner = find_token(t.stream, text)) return inner;
    }
  }
  return nullptr;
}

TEST_P(DeriveInputError, SaysWhatWasExpectedWhere) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_derive_input(stream);
  ASSERT_FALSE(parsed.ok()) << GetParam().source;
  EXPECT_EQ(parsed.error().message, GetParam().message) << GetParam().source;
  std::string_view at = GetParam().at;
  if (at.empty()) {
    // Running out of tokens is reported at the end of the last top-level token. back() needs at
    // least one token, so an empty source cannot be used in this table.
    EXPECT_EQ(parsed.error().span, zarvo::tokens::Span::at(stream.back().last_span())) << GetParam().source;
  } else {
    const Token* token = find_token(stream, at);
    // Stops the test if the table names a text that the source does not contain, before the
    // pointer is followed.
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(parsed.error().span, token->whole_span()) << GetParam().source;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DeriveInputError,
    ::testing::Values(BadItem{"struct S; x", "unexpected token", "x"},
                      BadItem{"fn f() {}", "expected `struct`, `enum` or `union`", "fn"},
                      BadItem{"struct", "expected identifier", ""},
                      BadItem{"struct fn;", "expected identifier", "fn"},
                      BadItem{"struct S { yield: u8 }", "expected identifier", "yield"},
                      BadItem{"struct S<'a, macro>(u8);", "expected generic parameter", "macro"},
                      BadItem{"struct S", "expected `{`, `(` or `;`", ""},
                      BadItem{"struct S(u8)", "expected `;`", ""},
                      BadItem{"struct S<T U>;", "expected `,` or `>`", "U"},
                      BadItem{"struct S<for<'a> T>;", "expected generic parameter", "for"},
                      BadItem{"struct S { a u8 }", "expected `:`", "u8"},
                      BadItem{"struct S { a: u8 b: u8 }", "expected `,`", "b"},
                      BadItem{"struct S(u8 u16);", "expected `,`", "u16"},
                      BadItem{"struct S where T: X, (T);", "expected `:`", ";"},
                      BadItem{"enum E { A B }", "expected `,`", "B"},
                      BadItem{"#[a b] struct S;", "unexpected token", "b"}));

TEST(DeriveInputError, EndInsideAGroupIsAtItsClosingDelimiter) {
  TokenStream stream = lex_valid("enum E { A = }", true);
  auto parsed = parse_derive_input(stream);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().message, "expected expression");
  // The tokens run out inside the braces while the item itself is complete, so the error lies on
  // the closing brace of token 2 and not on the `=` before it.
  EXPECT_EQ(parsed.error().span, zarvo::tokens::Span::at(stream[2].close));
}

// The parser must give up with an error at some depth, since recursing through 10000 levels could
// exhaust the stack and end the whole test program. The three sources reach the nesting by
// different routes: a field type, a discriminant and the value of an attribute.
TEST(DeriveInputError, DeepNestingFailsCleanly) {
  std::string deep_type, deep_expr;
  for (int i = 0; i < 10000; ++i) deep_type += "(";
  deep_type += "u8";
  // The comma makes each level a tuple with one element; without it the level would be a
  // parenthesised type.
  for (int i = 0; i < 10000; ++i) deep_type += ",)";
  for (int i = 0; i < 10000; ++i) deep_expr += "-(";
  deep_expr += "1";
  for (int i = 0; i < 10000; ++i) deep_expr += ")";
  for (const std::string& source : {"struct S(" + deep_type + ");", "enum E { A = " + deep_expr + " }",
                                    "#[doc = " + deep_expr + "] struct S;"}) {
    TokenStream stream = lex_valid(source, true);
    auto parsed = parse_derive_input(stream);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message, "nesting too deep");
  }
}

// ------------------------------------------------------------------ bounds

TEST(GenericParamList, ParsesDeclarationsAsWritten) {
  TokenStream stream = lex_valid("T: Clone, 'a: 'b, const N: usize, #[cfg(x)] U = i32,", true);
  auto parsed = parse_generic_param_list(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  std::vector<std::string> printed;
  for (const auto& param : parsed.value()) {
    printed.push_back(zarvo::tokens::to_string(zarvo::printer::to_tokens(param)));
  }
  EXPECT_EQ(printed,
            (std::vector<std::string>{"T : Clone", "'a : 'b", "const N : usize", "# [ cfg ( x ) ] U = i32"}));
  expect_tiles(stream.data(), stream.data() + stream.size(), ranges_of(parsed.value()), "bounds");
  // Printed tokens are the input's own, spans included.
  TokenStream first = zarvo::printer::to_tokens(parsed.value()[0]);
  EXPECT_EQ(first, TokenStream(stream.begin(), stream.begin() + 3));
}

// No tokens at all is a success with no parameters. A missing parameter is an error only where
// another token stands in its place, such as the second comma in `T: Clone,, U`.
TEST(GenericParamList, EmptyTextIsAnEmptyList) {
  TokenStream empty;
  auto parsed = parse_generic_param_list(empty);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().empty());
}

// A parameter list that must be refused. Only the message is compared here, not the place.
struct BadBound {
  const char* source;
  const char* message;
};

class GenericParamListError : public ::testing::TestWithParam<BadBound> {};

TEST_P(GenericParamListError, RefusesWhatIsNoDeclaration) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_generic_param_list(stream);
  ASSERT_FALSE(parsed.ok()) << GetParam().source;
  EXPECT_EQ(parsed.error().message, GetParam().message) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, GenericParamListError,
    ::testing::Values(BadBound{"T::Assoc: Clone", "expected `,`"}, BadBound{"Vec<T>", "expected `,`"},
                      BadBound{"for<'a> T: Fn(&'a u8)", "expected generic parameter"},
                      BadBound{"T: Clone,, U", "expected generic parameter"},
                      BadBound{"const N usize", "expected `:`"},
                      BadBound{"const N: usize = x + 1", "expected `,`"},
                      BadBound{"T: Clone U", "expected `,`"}, BadBound{"&'a T", "expected generic parameter"},
                      BadBound{"T = ", "expected type"}, BadBound{"'a: T", "expected `,`"}));

// A Box owns its node: copies are deep, and moving a node's own child into
// it keeps the child alive while the old node goes (as unwrapping a
// parenthesised type does).
struct Chain {
  int value = 0;
  zarvo::syntax::Box<Chain> next;
};

TEST(Box, CopiesDeepAndTakesAChildOverItsParent) {
  // Builds the chain 1 -> 2. Changing the copy's second node to 3 must leave the 2 in outer alone,
  // which a shared node would not.
  zarvo::syntax::Box<Chain> outer(Chain{1, zarvo::syntax::Box<Chain>(Chain{2, {}})});
  zarvo::syntax::Box<Chain> copy = outer;
  copy->next->value = 3;
  EXPECT_EQ(outer->next->value, 2);

  // The source of this move lives inside the node that outer is about to give up. The assignment
  // has to take the child out before it destroys the old node, or it would read freed memory.
  // Afterwards outer is the single node 2.
  outer = std::move(outer->next);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->value, 2);
  EXPECT_FALSE(outer->next);

  const zarvo::syntax::Box<Chain>& same = copy;
  // Assigns the Box to itself. The node must not be released before it has been copied; the 3 set
  // earlier shows that the chain came through intact.
  copy = same;
  EXPECT_EQ(copy->next->value, 3);
}

}  // namespace
