#include "platform/quote.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/lexer.hpp"

using zarvo::quote::quote;
using zarvo::tokens::Spacing;
using zarvo::tokens::to_debug_string;
using zarvo::tokens::to_string;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

TEST(Quote, JoinsOperatorsAsWritten) {
  EXPECT_EQ(to_string(quote("TryFrom<R>>::try_from")), "TryFrom < R >> :: try_from");
  EXPECT_EQ(to_string(quote("<<F as X>::I as Y<V>>::Error;")), "<< F as X > :: I as Y < V >> :: Error ;");
  EXPECT_EQ(to_string(quote("x == y => -> &'static str")), "x == y => -> & 'static str");
  EXPECT_EQ(to_string(quote("#[doc = r\" a\"] x")), "# [ doc = r\" a\" ] x");
  // `<-` is one token to the compiler's lexer, as to the parser.
  EXPECT_EQ(to_string(quote("x<-1 x< -1")), "x <- 1 x < - 1");
}

TEST(Quote, SplicesHolesWithTheirSpans) {
  Token name = Token::ident("Mood", 7);
  // Numbering gives these four tokens the spans 0 to 3, so in the expected text they stand apart
  // from name's 7 and from the quoted tokens, which print as cs.
  TokenStream generics = zarvo::lexer::lex_valid("'a, T", true);
  auto out = quote("impl<#G> From<#E> for X { }", {{"G", generics}, {"E", name}});
  EXPECT_EQ(to_debug_string(out),
            "impl@cs <@cs '@0 a@1 ,@2 T@3 >@cs From@cs <@cs Mood@7 >@cs for@cs X@cs {@cs}");
  // The mark before a hole is not joined to the hole's first token.
  EXPECT_EQ(out[1].spacing, Spacing::Alone);
}

TEST(Quote, HolesInsideGroups) {
  Token v = Token::literal("3", 1);
  EXPECT_EQ(to_debug_string(quote("f(#V, [#V])", {{"V", v}})), "f@cs (@cs 3@1 ,@cs [@cs 3@1 ] )");
}

TEST(Quote, HoleNamesAreWholeIdentifiers) {
  Token ir = Token::ident("MoodIr", 4);
  Token parsed = Token::ident("MoodIrParsed", 5);
  auto out = quote("#ir(#ir_parsed) #type_generics",
                   {{"ir_parsed", parsed}, {"ir", ir}, {"type_generics", TokenStream{}}});
  EXPECT_EQ(to_debug_string(out), "MoodIr@4 (@cs MoodIrParsed@5 )");
}

TEST(Quote, LocalsTakeTheMixedSite) {
  constexpr std::string_view locals[] = {"row", "x"};
  Token field = Token::ident("row", 9);
  auto out = quote("let #field = row.row(x); { x.0 }", {{"field", field}}, locals);
  // The piece keeps its span; a name after "." is a member, not a local.
  EXPECT_EQ(to_debug_string(out),
            "let@cs row@9 =@cs row@ms .@cs row@cs (@cs x@ms ) ;@cs {@cs x@ms .@cs 0@cs }");
}

// A host may run derives on several threads; the template cache is shared,
// and each template below is first lexed while the other threads ask for it.
TEST(Quote, TemplatesFromSeveralThreads) {
  static constexpr zarvo::quote::Template templates[] = {
      "fn f0() -> u8 { 0 }", "fn f1() -> u8 { 1 }", "fn f2() -> u8 { 2 }", "fn f3() -> u8 { 3 }",
      "fn f4() -> u8 { 4 }", "fn f5() -> u8 { 5 }", "fn f6() -> u8 { 6 }", "fn f7() -> u8 { 7 }",
  };
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 25; ++round) {
        for (zarvo::quote::Template templ : templates) {
          if (quote(templ).size() != 7) ++wrong[t];  // fn f () - > u8 { }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0);
}

TEST(Quote, MissingPieceIsAFaultOfTheCore) {
  // Neither an unfilled hole nor an unclosed delimiter yields a partial stream; both throw.
  EXPECT_THROW(quote("#Missing"), std::logic_error);
  EXPECT_THROW(quote("("), std::logic_error);
}

}  // namespace
