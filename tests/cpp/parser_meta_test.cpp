#include <gtest/gtest.h>

#include "fragments.hpp"
#include "platform/lexer.hpp"
#include "platform/parser.hpp"
#include "platform/printer.hpp"
#include "syntax_dump.hpp"

using zarvo::lexer::lex_valid;
using zarvo::parser::parse_attributes;
using zarvo::parser::parse_derive_input;
using zarvo::parser::parse_nested_meta_list;
using zarvo::syntax::MetaForm;
using zarvo::syntax::NestedMeta;
using zarvo::syntax::NestedMetaKind;
using zarvo::syntax::TokenRange;
using zarvo::testing::dump;
using zarvo::testing::text_of;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Span;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

std::string describe(const NestedMeta& item) {
  switch (item.kind) {
    case NestedMetaKind::Lit: return "lit " + item.literal->text;
    case NestedMetaKind::Path: return "word " + zarvo::printer::path_key(item.path);
    case NestedMetaKind::List:
      return "list " + zarvo::printer::path_key(item.path) + " " + text_of(TokenRange::of(*item.group));
    case NestedMetaKind::NameValue:
      return "pair " + zarvo::printer::path_key(item.path) + " " + dump(*item.value);
  }
  return "?";
}

struct ListCase {
  const char* source;
  std::vector<std::string> items;  // each described, then its whole text
};

class NestedMetaTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(NestedMetaTable, SplitsTheListIntoItems) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_nested_meta_list(stream);
  ASSERT_TRUE(parsed.ok()) << GetParam().source << ": " << parsed.error().message;
  std::vector<std::string> items;
  for (const NestedMeta& item : parsed.value()) items.push_back(describe(item) + " | " + text_of(item.range));
  EXPECT_EQ(items, GetParam().items) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Items, NestedMetaTable,
    ::testing::Values(
        ListCase{"", {}}, ListCase{"is_integer", {"word is_integer | is_integer"}},
        ListCase{"rename = \"x\", is_string,",
                 {"pair rename \"x\" | rename = \"x\"", "word is_string | is_string"}},
        ListCase{"\"lit\", 5, true, false",
                 {"lit \"lit\" | \"lit\"", "lit 5 | 5", "lit true | true", "lit false | false"}},
        ListCase{"true = 1", {"pair true 1 | true = 1"}},
        ListCase{"crate = x, type(a), fn",
                 {"pair crate x | crate = x", "list type ( a ) | type ( a )", "word fn | fn"}},
        ListCase{"::a::b = 1, a::b(c), l[x], b{y}",
                 {"pair a::b 1 | :: a :: b = 1", "list a::b ( c ) | a :: b ( c )", "list l [ x ] | l [ x ]",
                  "list b { y } | b { y }"}},
        ListCase{"flag = (true), f = a + 1, p = my::path, neg = -1",
                 {"pair flag (paren true) | flag = ( true )", "pair f (+ a 1) | f = a + 1",
                  "pair p my::path | p = my :: path", "pair neg (- 1) | neg = - 1"}},
        ListCase{"u8, C, align(4)", {"word u8 | u8", "word C | C", "list align ( 4 ) | align ( 4 )"}}));

struct BadList {
  const char* source;
  const char* message;
  std::size_t token;  // the offending token; npos for the end of input
};

class NestedMetaError : public ::testing::TestWithParam<BadList> {};

TEST_P(NestedMetaError, SaysWhatWasExpectedWhere) {
  TokenStream stream = zarvo::testing::lex_fragments(GetParam().source);
  auto parsed = parse_nested_meta_list(stream);
  ASSERT_FALSE(parsed.ok()) << GetParam().source;
  EXPECT_EQ(parsed.error().message, GetParam().message) << GetParam().source;
  std::size_t index = GetParam().token == std::string::npos ? stream.size() - 1 : GetParam().token;
  EXPECT_EQ(parsed.error().span, stream[index].whole_span()) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(Errors, NestedMetaError,
                         ::testing::Values(BadList{"-1", "expected identifier or literal", 0},
                                           BadList{"a, , b", "expected identifier or literal", 2},
                                           BadList{"(a)", "expected identifier or literal", 0},
                                           BadList{"'a", "expected identifier or literal", 0},
                                           BadList{":: 1", "expected identifier or literal", 0},
                                           BadList{"a b", "expected `,`", 1},
                                           BadList{"a = 1 2", "expected `,`", 3},
                                           BadList{"a = ", "expected expression", std::string::npos},
                                           BadList{"a::", "expected identifier", std::string::npos}));

// Items from macro fragments: a whole item (`meta`, `literal`, an `expr` such
// as `key = "x"`), or a key (`path`) that "=" or a list follows.
class NestedMetaFragments : public ::testing::TestWithParam<ListCase> {};

TEST_P(NestedMetaFragments, SplitsAsTheListWrittenOut) {
  TokenStream stream = zarvo::testing::lex_fragments(GetParam().source);
  auto parsed = parse_nested_meta_list(stream);
  ASSERT_TRUE(parsed.ok()) << GetParam().source << ": " << parsed.error().message;
  std::vector<std::string> items;
  for (const NestedMeta& item : parsed.value()) items.push_back(describe(item) + " | " + text_of(item.range));
  EXPECT_EQ(items, GetParam().items) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Items, NestedMetaFragments,
    ::testing::Values(
        ListCase{"⟦is_integer⟧, ⟦⟦json⟧⟧", {"word is_integer | ⟦ is_integer ⟧", "word json | ⟦ ⟦ json ⟧ ⟧"}},
        ListCase{"⟦rename = \"x\"⟧", {"pair rename \"x\" | ⟦ rename = \"x\" ⟧"}},
        ListCase{"⟦rename⟧ = \"x\", ⟦a::b⟧(c)",
                 {"pair rename \"x\" | ⟦ rename ⟧ = \"x\"", "list a::b ( c ) | ⟦ a :: b ⟧ ( c )"}},
        ListCase{"⟦\"lit\"⟧, rename = ⟦\"y\"⟧",
                 {"lit \"lit\" | ⟦ \"lit\" ⟧", "pair rename (group \"y\") | rename = ⟦ \"y\" ⟧"}},
        ListCase{"⟦bound(T: Copy)⟧", {"list bound ( T : Copy ) | ⟦ bound ( T : Copy ) ⟧"}}));

INSTANTIATE_TEST_SUITE_P(FragmentErrors, NestedMetaError,
                         ::testing::Values(BadList{"⟦⟧", "expected identifier or literal", 0},
                                           BadList{"⟦a⟧ b", "expected `,`", 1}));

TEST(NestedMeta, ValueKeepsItsSpansAndInvisibleGroups) {
  TokenStream stream = lex_valid("rename = X", true);
  stream[2] = Token::group(Delimiter::None, lex_valid("\"a\""), 70);
  auto parsed = parse_nested_meta_list(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const NestedMeta& item = parsed.value().at(0);
  EXPECT_EQ(dump(*item.value), "(group \"a\")");
  // The span is that of the group, set to 70 above, and not that of the literal inside it. The
  // item's own span therefore ends at 70 as well.
  EXPECT_EQ(item.value->range.span(), Span::at(70));
  EXPECT_EQ(item.range.span(), Span::join(stream[0].whole_span(), Span::at(70)));
}

TEST(Attributes, FormsPathsAndSpans) {
  TokenStream stream =
      lex_valid("/// hi\n#[zarvo(json)] #[a::b] #[c = 1 + 2] #[d[x]] #[e{y}] #[::zarvo(x)] #[r#zarvo]", true);
  auto parsed = parse_attributes(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const auto& attrs = parsed.value();
  ASSERT_EQ(attrs.size(), 8u);

  EXPECT_EQ(attrs[0].meta.form, MetaForm::NameValue);
  EXPECT_EQ(zarvo::printer::path_text(attrs[0].meta.path), "doc");
  EXPECT_EQ(attrs[0].meta.value->token->text, "r\" hi\"");

  EXPECT_EQ(attrs[1].meta.form, MetaForm::List);
  EXPECT_EQ(attrs[1].meta.group->delimiter, Delimiter::Parenthesis);
  EXPECT_EQ(zarvo::printer::path_text(attrs[1].meta.path), "zarvo");
  EXPECT_TRUE(attrs[1].meta.path.is_ident("zarvo"));
  // The whole attribute runs from "#" to "]", its content from the path to the group.
  const Token& bracket = stream[3];
  EXPECT_EQ(attrs[1].range.span(), Span::join(stream[2].whole_span(), bracket.whole_span()));
  EXPECT_EQ(attrs[1].content_span(),
            Span::join(bracket.stream[0].whole_span(), bracket.stream[1].whole_span()));

  EXPECT_EQ(attrs[2].meta.form, MetaForm::Path);
  EXPECT_EQ(zarvo::printer::path_text(attrs[2].meta.path), "a :: b");
  EXPECT_EQ(dump(*attrs[3].meta.value), "(+ 1 2)");
  EXPECT_EQ(attrs[4].meta.group->delimiter, Delimiter::Bracket);
  EXPECT_EQ(attrs[5].meta.group->delimiter, Delimiter::Brace);

  EXPECT_EQ(zarvo::printer::path_text(attrs[6].meta.path), ":: zarvo");
  EXPECT_EQ(zarvo::printer::path_key(attrs[6].meta.path), "zarvo");
  EXPECT_FALSE(attrs[6].meta.path.is_ident("zarvo"));
  EXPECT_EQ(zarvo::printer::path_text(attrs[7].meta.path), "r#zarvo");
  EXPECT_FALSE(attrs[7].meta.path.is_ident("zarvo"));
}

TEST(Printer, GenericParametersWithoutDefaultsAndByName) {
  TokenStream stream = lex_valid("struct S<#[a] 'x: 'y, T: Clone = u8, const N: usize = 3>;", true);
  auto parsed = parse_derive_input(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const auto& params = parsed.value().generics.params;
  ASSERT_EQ(params.size(), 3u);
  const TokenStream& all = stream;
  auto slice = [&](std::size_t from, std::size_t to) {
    return TokenStream(all.begin() + from, all.begin() + to);
  };
  // T is token 11, const token 17; the first parameter's attribute token 3.

  TokenStream out;
  zarvo::printer::print(out, params[1]);
  EXPECT_EQ(out, slice(11, 16));
  out.clear();
  zarvo::printer::print_without_default(out, params[1]);
  EXPECT_EQ(out, slice(11, 14));
  out.clear();
  zarvo::printer::print_without_default(out, params[2]);
  EXPECT_EQ(out, slice(17, 21));
  out.clear();
  zarvo::printer::print_without_default(out, params[0]);
  EXPECT_EQ(out, slice(3, 10));

  EXPECT_EQ(zarvo::printer::param_name(params[0]), slice(5, 7));
  EXPECT_EQ(zarvo::printer::param_name(params[1]), slice(11, 12));
  EXPECT_EQ(zarvo::printer::param_name(params[2]), slice(18, 19));
}

TEST(Printer, NodesPrintAsTheirOwnTokens) {
  TokenStream stream = lex_valid("struct S(pub(crate) Vec<r#type>);", true);
  auto parsed = parse_derive_input(stream);
  ASSERT_TRUE(parsed.ok());
  const auto& field = parsed.value().data.fields.fields.at(0);
  const TokenStream& inner = stream[2].stream;
  EXPECT_EQ(zarvo::printer::to_tokens(field), inner);
  EXPECT_EQ(zarvo::printer::to_tokens(field.vis), TokenStream(inner.begin(), inner.begin() + 2));
  EXPECT_EQ(zarvo::printer::to_tokens(field.type), TokenStream(inner.begin() + 2, inner.end()));
  // Follows the type down from `Vec` to its first generic argument, whose `r#` prefix must
  // survive; without it, `type` would be read as a keyword.
  const auto& arg = *field.type.path.segments[0].arguments.args[0].type;
  EXPECT_EQ(zarvo::printer::ident_text(*arg.path.segments[0].ident), "r#type");
}

}  // namespace
