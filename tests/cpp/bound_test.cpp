// The `bound` option's value: generic-parameter declarations from a string,
// printed back as where-clause items.
#include "from_value/structs/attrs/bound.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/lexer.hpp"

namespace {

using zarvo::from_value::structs::attrs::container::Bound;
using zarvo::tokens::TokenStream;

// One row of the table. A non-null error picks the refusing branch, in which the declarations are
// not looked at.
struct BoundCase {
  const char* name;
  const char* text;
  std::vector<std::string> declarations;  // each printed back
  const char* error;                      // nullptr when accepted
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class BoundFromText : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundFromText, ParsesOrRefuses) {
  const BoundCase& c = GetParam();
  auto bound = Bound::from_text(c.text);
  if (c.error) {
    ASSERT_FALSE(bound.ok()) << c.text;
    // The message is compared whole, wrapper included, so a change of wording in the parser shows
    // up here.
    EXPECT_EQ(bound.error().text(), c.error);
    EXPECT_FALSE(bound.error().span());  // the reader places it at the string
    return;
  }
  // The streamed error is evaluated only when the assertion fails, so it is not read from a
  // successful result.
  ASSERT_TRUE(bound.ok()) << c.text << ": " << bound.error().text();
  std::vector<std::string> printed;
  for (const TokenStream& declaration : bound.value().declarations()) {
    printed.push_back(zarvo::tokens::to_string(declaration));
  }
  EXPECT_EQ(printed, c.declarations);
}

// Declarations are compared as printed tokens, hence the spaces in "T : Clone". In "T::Assoc:
// Clone" the bare T already counts as a whole declaration, so the complaint is about a missing
// comma and not about the path; "Vec<T>" fails the same way at its "<". A leading `for` cannot
// begin a parameter at all and gets the other message. The last two rows fail before any
// declaration is read, as the text gives no token stream.
INSTANTIATE_TEST_SUITE_P(
    Bound, BoundFromText,
    ::testing::Values(
        BoundCase{"empty", "", {}, nullptr}, BoundCase{"blank", " \n", {}, nullptr},
        BoundCase{"three_kinds_trailing_comma",
                  "T: Clone, 'a: 'b, const N: usize,",
                  {"T : Clone", "'a : 'b", "const N : usize"},
                  nullptr},
        BoundCase{"default_kept", "T = i32", {"T = i32"}, nullptr},
        BoundCase{"everything_written",
                  "#[cfg(x)] T: ?Sized + Into<U> + 'a = Vec<u8>, 'a: 'b + 'c, const N: u8 = 3",
                  {"# [ cfg ( x ) ] T : ? Sized + Into < U > + 'a = Vec < u8 >", "'a : 'b + 'c",
                   "const N : u8 = 3"},
                  nullptr},
        BoundCase{"associated_type", "T::Assoc: Clone", {}, "Unexpected meta-item format `expected `,``"},
        BoundCase{"type_not_parameter", "Vec<T>: Clone", {}, "Unexpected meta-item format `expected `,``"},
        BoundCase{"higher_ranked",
                  "for<'a> T: Fn(&'a u8)",
                  {},
                  "Unexpected meta-item format `expected generic parameter`"},
        BoundCase{"missing_comma", "T U", {}, "Unexpected meta-item format `expected `,``"},
        BoundCase{"does_not_lex",
                  "T: Into<(>",
                  {},
                  "Unexpected meta-item format `cannot parse string into token stream`"},
        BoundCase{"unterminated_string",
                  "T = \"",
                  {},
                  "Unexpected meta-item format `cannot parse string into token stream`"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bound, ParseListFailsAtTheOffendingToken) {
  // Parsing a token stream directly keeps the place of the error, unlike parsing from text.
  // Counted from zero the tokens are T, colon, Clone, comma, U, so index 5 is where a comma was
  // expected.
  const TokenStream stream = zarvo::lexer::lex_valid("T: Clone, U::X", true);
  auto bound = Bound::parse_list(stream);
  ASSERT_FALSE(bound.ok());
  EXPECT_EQ(bound.error().span.first, stream[5].span);  // the "::" after U
}

TEST(Bound, PrintsEachDeclarationWithItsComma) {
  auto bound = Bound::from_text("T: Clone, 'a, const N: usize = 1");
  ASSERT_TRUE(bound.ok());
  // The output starts with a token already in it, which shows that printing appends. The last
  // declaration gets a comma as well, and a parameter without bounds is still printed.
  TokenStream out = zarvo::lexer::lex_valid("where");
  bound.value().print_predicates(out);
  EXPECT_EQ(zarvo::tokens::to_string(out), "where T : Clone , 'a , const N : usize = 1 ,");
  for (const auto& token : out) EXPECT_TRUE(token.span == zarvo::tokens::call_site_id);

  // Without declarations not even a comma may be written.
  TokenStream none;
  Bound::from_text("").value().print_predicates(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
