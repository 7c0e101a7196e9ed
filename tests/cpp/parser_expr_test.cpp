/*
 * Checks the expression parser by lexing short Rust sources, parsing them and comparing a
 * prefix-notation dump of the tree with the expected text. Table-driven suites cover operators,
 * postfix forms and compound expressions, and a second fixture checks the message and position of
 * errors. Single tests look at what the dump doesn't show, such as token identity and ranges.
 * Trees and ranges point into the token stream, so each stream must stay alive and unmoved while
 * its result is examined.
 */
#include <gtest/gtest.h>

#include "platform/lexer.hpp"
#include "platform/parser.hpp"
#include "syntax_dump.hpp"

using zarvo::lexer::lex_valid;
using zarvo::parser::parse_expr;
using zarvo::syntax::ExprKind;
using zarvo::testing::dump;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

// `tree` is the exact dump: the operator or kind comes first, then the operands, with brackets
// showing what binds to what.
struct ExprCase {
  const char* source;
  const char* tree;
};

class ExprTree : public ::testing::TestWithParam<ExprCase> {};

TEST_P(ExprTree, ParsesByPrecedence) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_expr(stream);
  // This has to stop the test on failure, since value() is read right below.
  ASSERT_TRUE(parsed.ok()) << GetParam().source << ": " << parsed.error().message;
  EXPECT_EQ(dump(parsed.value()), GetParam().tree) << GetParam().source;
  // The root covers the whole input.
  EXPECT_EQ(parsed.value().range.begin, stream.data());
  EXPECT_EQ(parsed.value().range.end, stream.data() + stream.size());
}

// Rust precedence differs from C: `a & b == c` groups as (a & b) == c. Unary minus binds tighter
// than `as` but looser than field access, so `-1 as i8` casts -1 while `-x.y` negates the field.
// Assignment groups to the right, and ranges sit just above it. An absent range end prints as `_`.
INSTANTIATE_TEST_SUITE_P(
    Operators, ExprTree,
    ::testing::Values(ExprCase{"1", "1"}, ExprCase{"-(1)", "(- (paren 1))"}, ExprCase{"!1", "(! 1)"},
                      ExprCase{"- -1", "(- (- 1))"}, ExprCase{"*&x", "(* (& x))"},
                      ExprCase{"&&mut x", "(& (&mut x))"}, ExprCase{"1 + 2 * 3", "(+ 1 (* 2 3))"},
                      ExprCase{"1 * 2 + 3", "(+ (* 1 2) 3)"}, ExprCase{"1 - 2 - 3", "(- (- 1 2) 3)"},
                      ExprCase{"1 << 2 + 3", "(<< 1 (+ 2 3))"}, ExprCase{"a & b == c", "(== (& a b) c)"},
                      ExprCase{"a | b ^ c & d", "(| a (^ b (& c d)))"},
                      ExprCase{"a || b && c", "(|| a (&& b c))"},
                      ExprCase{"a == b && c != d", "(&& (== a b) (!= c d))"}, ExprCase{"a < b", "(< a b)"},
                      ExprCase{"a >= b >> 1", "(>= a (>> b 1))"}, ExprCase{"a = b = c", "(= a (= b c))"},
                      ExprCase{"a += b * 2", "(+= a (* b 2))"}, ExprCase{"x <<= 1", "(<<= x 1)"},
                      ExprCase{"1 as u8 + 2", "(+ (as 1 u8) 2)"}, ExprCase{"-1 as i8", "(as (- 1) i8)"},
                      ExprCase{"x as u64 as i32", "(as (as x u64) i32)"}, ExprCase{"-x.y", "(- (field x y))"},
                      ExprCase{"a..b", "(.. a b)"}, ExprCase{"a..=b + 1", "(..= a (+ b 1))"},
                      ExprCase{"..", "(.. _ _)"}, ExprCase{"..5", "(.. _ 5)"}, ExprCase{"a..", "(.. a _)"},
                      ExprCase{"x = 1..2", "(= x (.. 1 2))"}, ExprCase{"0x10", "0x10"},
                      ExprCase{"b'a'", "b'a'"}, ExprCase{"true", "true"}));

// In `t.0.1` the lexer sees one number, 0.1, which the parser must split into two field accesses;
// both print the text of the whole token. After `::` a `<` opens generic arguments instead of a
// comparison. `&raw` prints as unknown because that is the kind name of RawAddr.
INSTANTIATE_TEST_SUITE_P(
    Postfix, ExprTree,
    ::testing::Values(ExprCase{"x.foo(1, 2).bar", "(field (method_call x foo 1 2) bar)"},
                      ExprCase{"x.collect::<Vec<_>>()", "(method_call x collect::< Vec < _ >>)"},
                      ExprCase{"f(x)[0]?", "(try (index (call f x) 0))"},
                      ExprCase{"fut.await", "(await fut)"}, ExprCase{"t.0", "(field t 0)"},
                      ExprCase{"t.0.1", "(field (field t 0.1) 0.1)"},
                      ExprCase{"Vec::<u8>::new()", "(call Vec::<u8>::new)"},
                      ExprCase{"<T as Default>::default()", "(call (qpath T Default::default))"},
                      ExprCase{"::std::u8::MAX", "::std::u8::MAX"}, ExprCase{"Self::A", "Self::A"},
                      ExprCase{"&raw const x", "(unknown x)"}, ExprCase{"&raw mut x", "(unknown x)"}));

// In the head of `if`, `while`, `match` or `for` a brace opens the body, so `x == Y {}` compares
// with Y and builds no struct. The comma alone makes `(1,)` a tuple and not a paren. The dump is
// partial: for `if` it shows the condition and the else branch but not the first block, and it
// omits the label of `break 'a` and outer attributes.
INSTANTIATE_TEST_SUITE_P(
    Compound, ExprTree,
    ::testing::Values(
        ExprCase{"[1, 2,]", "(array 1 2)"}, ExprCase{"[]", "(array)"},
        ExprCase{"[0; N * 2]", "(repeat 0 (* N 2))"}, ExprCase{"()", "(tuple)"},
        ExprCase{"(1,)", "(tuple 1)"}, ExprCase{"(1, 2)", "(tuple 1 2)"},
        ExprCase{"((1))", "(paren (paren 1))"}, ExprCase{"S { a: 1 }", "(struct S { a : 1 })"},
        ExprCase{"m!(x) + 1", "(+ (macro m ! ( x )) 1)"}, ExprCase{"{ 1 } + 1", "(+ (block { 1 }) 1)"},
        ExprCase{"unsafe { f() }", "(unsafe unsafe { f () })"},
        ExprCase{"const { 1 }", "(const const { 1 })"}, ExprCase{"async move {}", "(async async move {})"},
        ExprCase{"try {}", "(try_block try {})"},
        ExprCase{"if a { 1 } else if b { 2 } else { 3 }", "(if a (if b (block { 3 })))"},
        ExprCase{"if x == Y {}", "(if (== x Y))"},
        ExprCase{"if let Some(x) = y && x > 0 {}", "(if (&& (let y) (> x 0)))"},
        ExprCase{"match x { _ => 1 }", "(match x)"}, ExprCase{"while i < N {}", "(while (< i N))"},
        ExprCase{"for i in 0..n {}", "(for_loop (.. 0 n))"},
        ExprCase{"'a: loop { break 'a 2; }", "(loop 'a : loop { break 'a 2 ; })"},
        ExprCase{"|x| x + 1", "(closure (+ x 1))"},
        ExprCase{"move || -> u8 { 1 }", "(closure (block { 1 }))"}, ExprCase{"async |a, b| a", "(closure a)"},
        ExprCase{"return 1", "(return 1)"}, ExprCase{"return", "(return)"}, ExprCase{"break 'a", "(break)"},
        ExprCase{"continue 'a", "(continue continue 'a)"}, ExprCase{"yield x", "(yield x)"},
        ExprCase{"_", "(infer _)"}, ExprCase{"#[allow(x)] 1 + 2", "(+ 1 2)"}));

TEST(ExprTree, InvisibleGroupIsOneOperand) {
  // A macro's $e:expr arrives as a group without delimiters.
  TokenStream stream = lex_valid("X * 2", true);
  // X is only a placeholder that reserves the slot. Splicing the tokens in without a group would
  // parse as 1 + (1 * 2), which is 3 and not 4.
  stream[0] = Token::group(Delimiter::None, lex_valid("1 + 1"), 40);
  auto parsed = parse_expr(stream);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(dump(parsed.value()), "(* (group (+ 1 1)) 2)");
  const auto& group = parsed.value().operands[0];
  EXPECT_EQ(group.kind, ExprKind::Group);
  // The tree refers to the token in the stream itself, not to a copy.
  EXPECT_EQ(group.token, &stream[0]);
}

TEST(ExprTree, UnaryKeepsOperatorAndOperand) {
  TokenStream stream = lex_valid("-(1)", true);
  auto parsed = parse_expr(stream);
  ASSERT_TRUE(parsed.ok());
  const auto& neg = parsed.value();
  EXPECT_EQ(neg.kind, ExprKind::Unary);
  EXPECT_EQ(neg.unary_op, zarvo::syntax::UnaryOp::Neg);
  EXPECT_EQ(neg.operand().kind, ExprKind::Paren);
  // The parenthesised part spans its own group only.
  EXPECT_EQ(neg.operand().range.span(), stream[1].whole_span());
  // Two steps down: from the negation to the paren, then to the literal inside it.
  EXPECT_EQ(neg.operand().operand().token->text, "1");
}

TEST(ExprTree, KindNamesMatchTheReaderTexts) {
  using zarvo::syntax::kind_name;
  EXPECT_EQ(kind_name(ExprKind::MethodCall), "method_call");
  EXPECT_EQ(kind_name(ExprKind::ForLoop), "for_loop");
  EXPECT_EQ(kind_name(ExprKind::TryBlock), "try_block");
  // Raw borrows have no name of their own, which is why the dumps above show `unknown` for them.
  EXPECT_EQ(kind_name(ExprKind::RawAddr), "unknown");
  EXPECT_EQ(kind_name(ExprKind::Paren), "paren");
  EXPECT_EQ(kind_name(ExprKind::Verbatim), "verbatim");
}

struct BadExpr {
  const char* source;
  const char* message;
  std::size_t token;  // index of the offending top-level token; npos: the last token
};

class ExprError : public ::testing::TestWithParam<BadExpr> {};

TEST_P(ExprError, SaysWhatWasExpected) {
  TokenStream stream = lex_valid(GetParam().source, true);
  auto parsed = parse_expr(stream);
  ASSERT_FALSE(parsed.ok()) << GetParam().source;
  EXPECT_EQ(parsed.error().message, GetParam().message) << GetParam().source;
  // When input runs out there is no next token to blame, so the error sits on the last one. A
  // source must therefore yield at least one token, or size() - 1 would wrap around.
  std::size_t index = GetParam().token == std::string::npos ? stream.size() - 1 : GetParam().token;
  EXPECT_EQ(parsed.error().span, stream[index].whole_span()) << GetParam().source;
}

// `1 2` fails although `1` is a complete expression: parse_expr must use up the whole stream, so
// the leftover token at index 1 is the error.
INSTANTIATE_TEST_SUITE_P(Errors, ExprError,
                         ::testing::Values(BadExpr{"1 +", "expected expression", std::string::npos},
                                           BadExpr{"1 2", "unexpected token", 1},
                                           BadExpr{"a == b == c", "comparison operators cannot be chained",
                                                   4},
                                           BadExpr{"x.foo::<T>", "expected `(`", std::string::npos},
                                           BadExpr{"struct", "expected expression", 0},
                                           BadExpr{"if x", "expected `{`", std::string::npos},
                                           BadExpr{"|x", "expected `|`", std::string::npos}));

// Inside a group the closing delimiter marks where the operand is missing, so the error goes there
// and not to the `+`, as it would at top level.
TEST(ExprError, EndOfAGroupIsReportedAtItsClosingDelimiter) {
  TokenStream stream = lex_valid("(1 +)", true);
  auto parsed = parse_expr(stream);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().message, "expected expression");
  EXPECT_EQ(parsed.error().span, zarvo::tokens::Span::at(stream[0].close));
}

// With no token at all there is no position to report, hence the call-site span.
TEST(ExprError, EmptyInputIsReportedAtTheCallSite) {
  TokenStream empty;
  auto parsed = parse_expr(empty);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().message, "expected expression");
  EXPECT_TRUE(parsed.error().span.is_call_site());
}

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Each source nests in a different way: prefix operators, groups, left-grouping chains, postfix
// chains, right-grouping assignment, else-if and closures. Chains count too, since `1 + 1 + 1`
// builds a tree one level deeper per operator. The depth limit must turn them all into an ordinary
// error instead of exhausting the stack.
TEST(ExprError, DeepNestingFailsCleanly) {
  const std::size_t deep = 10000;
  // The elements must all be std::string for the braced list to have a type. The list lives until
  // the loop ends, so the reference stays valid.
  for (const std::string& source : {
           repeat("(", deep) + "1" + repeat(")", deep),
           repeat("-", deep) + "1",
           repeat("!", deep) + "1",
           repeat("&", deep) + "x",
           repeat("[", deep) + "1" + repeat("]", deep),
           "1" + repeat(" + 1", deep),
           "x" + repeat(".a", deep),
           "f" + repeat("(1)", deep),
           repeat("a = ", deep) + "1",
           repeat("if a { 1 } else ", deep) + "{ 2 }",
           repeat("|x| ", deep) + "1",
       }) {
    // The lexer has to get through the same depth first; the limit tested here is the parser's.
    TokenStream stream = lex_valid(source, true);
    auto parsed = parse_expr(stream);
    // Only the start of the source is printed, as the full text runs to at least ten thousand
    // characters.
    ASSERT_FALSE(parsed.ok()) << source.substr(0, 20);
    EXPECT_EQ(parsed.error().message, "nesting too deep") << source.substr(0, 20);
    // The error must point at a real token and not fall back to the call site, as empty input
    // does.
    EXPECT_FALSE(parsed.error().span.is_call_site());
  }
  // Well below the limit is fine.
  TokenStream shallow = lex_valid(repeat("(", 50) + "1" + repeat(")", 50));
  EXPECT_TRUE(parse_expr(shallow).ok());
}

}  // namespace
