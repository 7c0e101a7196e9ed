/*
 * Checks how generated code finds the name of the runtime crate. A search asks a locator about
 * three packages and settles on one state: a name, the current crate, nothing found or an
 * ambiguity. That state is then turned into an identifier token, or into an abort with a hint when
 * there is no single answer. A name written by the user skips the search and is checked by a
 * separate function.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "from_value/enums/attrs/crate_path.hpp"
#include "platform/diagnostics.hpp"

namespace zarvo::from_value::enums::attrs::container {

// This stands outside the unnamed namespace, beside Crate, so that GoogleTest finds it by
// argument-dependent lookup. The name is read only in the Named state.
void PrintTo(const Crate& krate, std::ostream* os) {
  switch (krate.state()) {
    case Crate::State::NotFound: *os << "NotFound"; break;
    case Crate::State::Ambiguous: *os << "Ambiguous"; break;
    case Crate::State::CurrentCrate: *os << "CurrentCrate"; break;
    case Crate::State::Named: *os << "Named(" << krate.name() << ")"; break;
  }
}

namespace {

using locator::Answer;

// Short names for the three kinds of answer a locator can give, which keep the table below
// readable.
const Answer no = Answer::failure();
const Answer self = Answer::itself();
Answer local(const char* name) { return Answer::local_name(name); }

// One row: what the locator says about each package, and the state that must follow from the three
// answers.
struct SearchCase {
  const char* name;
  Answer zarvo;
  Answer zarvo_async;
  Answer zarvo_common;
  Crate result;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class CrateSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(CrateSearch, AsksAllThreeInOrderThenDecides) {
  const SearchCase& c = GetParam();
  const std::map<std::string, Answer> answers = {
      {"zarvo", c.zarvo}, {"zarvo_async", c.zarvo_async}, {"zarvo_common", c.zarvo_common}};
  std::vector<std::string> asked;
  Crate result = Crate::default_crate([&](std::string_view package) {
    asked.emplace_back(package);
    return answers.at(std::string(package));
  });
  EXPECT_EQ(result, c.result);
  // All three are asked even when the first two already decide the result, as in the ambiguous
  // rows.
  EXPECT_EQ(asked, (std::vector<std::string>{"zarvo", "zarvo_async", "zarvo_common"}));
}

// The rules apply from top to bottom, and the first that fits wins. With itself, failure and local
// "c", only one of the first two answered, so it is not ambiguous; neither of them has a local
// name, so the third's "c" is taken before the answer of itself is considered.
INSTANTIATE_TEST_SUITE_P(Crate, CrateSearch,
                         ::testing::Values(
                             // Both of the first two answered, whatever the third says.
                             SearchCase{"both_local", local("a"), local("b"), local("c"), Crate::ambiguous()},
                             SearchCase{"both_itself", self, self, no, Crate::ambiguous()},
                             SearchCase{"local_and_itself", local("a"), self, self, Crate::ambiguous()},
                             SearchCase{"itself_and_local", self, local("b"), no, Crate::ambiguous()},
                             // A local name of the first, then of the second, wins.
                             SearchCase{"first_local", local("a"), no, local("c"), Crate::named("a")},
                             SearchCase{"first_local_third_itself", local("a"), no, self, Crate::named("a")},
                             SearchCase{"second_local", no, local("b"), local("c"), Crate::named("b")},
                             SearchCase{"second_local_alone", no, local("b"), no, Crate::named("b")},
                             // The third's local name beats an answer of itself.
                             SearchCase{"first_itself_third_local", self, no, local("c"), Crate::named("c")},
                             SearchCase{"second_itself_third_local", no, self, local("c"), Crate::named("c")},
                             SearchCase{"third_local", no, no, local("c"), Crate::named("c")},
                             // Then any answer of itself.
                             SearchCase{"first_itself", self, no, no, Crate::current_crate()},
                             SearchCase{"first_and_third_itself", self, no, self, Crate::current_crate()},
                             SearchCase{"second_itself", no, self, no, Crate::current_crate()},
                             SearchCase{"second_and_third_itself", no, self, self, Crate::current_crate()},
                             SearchCase{"third_itself", no, no, self, Crate::current_crate()},
                             SearchCase{"none", no, no, no, Crate::not_found()}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                           // GoogleTest builds the test names from these, so they must be unique
                           // and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// Nothing is checked or trimmed at this step, so even "" and "a::b" become names. Refusing them is
// left to refuse_crate_name.
TEST(CrateFromText, KeepsTheTextAsItStands) {
  for (const char* text : {"db", "crate", "", " spaced ", "a::b", "my-db", "r#db"}) {
    EXPECT_EQ(Crate::from_text(text), Crate::named(text)) << text;
  }
}

// A value that was never filled in therefore aborts with the "no suitable crate" message when an
// identifier is asked of it.
TEST(CrateFromText, DefaultConstructedIsNotFound) { EXPECT_EQ(Crate(), Crate::not_found()); }

TEST(CrateIdent, NamesTheCrateAtTheCallSite) {
  struct Case {
    Crate krate;
    const char* ident;
  };
  for (const Case& c :
       {Case{Crate::current_crate(), "crate"}, Case{Crate::named("db"), "db"},
        Case{Crate::named("crate"), "crate"}, Case{Crate::named("zarvo_common"), "zarvo_common"},
        // Keywords of every edition, which a dependency may be renamed to,
        // are written raw; `crate` is the crate itself.
        Case{Crate::named("async"), "r#async"}, Case{Crate::named("await"), "r#await"},
        Case{Crate::named("dyn"), "r#dyn"}, Case{Crate::named("try"), "r#try"},
        Case{Crate::named("gen"), "r#gen"}, Case{Crate::named("match"), "r#match"},
        Case{Crate::named("r#db"), "r#db"}, Case{Crate::named("union"), "union"}}) {
    // Raw spelling is added only where it is needed: "async" becomes "r#async", a name that is
    // already raw does not get a second prefix, and "union" stays plain because Rust reserves it
    // only in certain places.
    tokens::Token token = crate_ident(c.krate);
    EXPECT_EQ(token, tokens::Token::ident(c.ident)) << c.ident;
    EXPECT_EQ(token.span, tokens::call_site_id);
  }
}

// Inside a generated module the runtime is named from the root: an extern
// crate after `::`, the crate itself as `crate`, which takes no `::`.
TEST(CrateRootPath, StartsANamedCrateWithPathSeparator) {
  struct Case {
    Crate krate;
    const char* path;
  };
  // The path is built from the identifier token alone, so the current crate and a crate named
  // "crate" cannot be told apart and must give the same path.
  for (const Case& c : {Case{Crate::current_crate(), "crate"}, Case{Crate::named("crate"), "crate"},
                        Case{Crate::named("db"), ":: db"}, Case{Crate::named("async"), ":: r#async"}}) {
    const tokens::TokenStream path = crate_root_path(crate_ident(c.krate));
    EXPECT_EQ(tokens::to_string(path), c.path);
    for (const tokens::Token& token : path) EXPECT_EQ(token.span, tokens::call_site_id) << c.path;
  }
}

TEST(CrateIdent, AbortsWhenTheSearchFoundNoneOrSeveral) {
  struct Case {
    Crate krate;
    const char* text;
  };
  for (const Case& c :
       {Case{Crate::not_found(),
             "FromValue: no suitable crate found, use #[zarvo(crate = \"..\")] to specify the crate "
             "name"},
        Case{Crate::ambiguous(),
             "FromValue: multiple crates found, use #[zarvo(crate = \"..\")] to specify the "
             "particular name"}}) {
    // The abort arrives as an exception that carries the diagnostic. Without the explicit failure
    // after the call, a plain return would let the test pass.
    try {
      crate_ident(c.krate);
      ADD_FAILURE() << "no abort for " << c.text;
    } catch (const diagnostics::Aborted& aborted) {
      EXPECT_EQ(aborted.diagnostic.text, c.text);
      // The message is about the whole derive and not about one token of the input, so it points
      // at the call site and has no second part.
      EXPECT_TRUE(aborted.diagnostic.span.is_call_site());
      EXPECT_FALSE(aborted.diagnostic.secondary.has_value());
    }
  }
}

// An empty optional means that the name is accepted. "crate" passes but "r#crate" does not, since
// Rust does not allow that keyword in raw form.
TEST(CrateName, RefusesTextThatIsNotOneIdentifier) {
  for (const char* good : {"db", "zarvo_common", "_x", "r#db", "crate"}) {
    EXPECT_FALSE(refuse_crate_name(good).has_value()) << good;
  }
  for (const char* bad : {"", "a::b", "::a", "my-db", "1db", " db", "db ", "a b", "r#crate"}) {
    auto refused = refuse_crate_name(bad);
    // This stops the test before the empty optional would be dereferenced.
    ASSERT_TRUE(refused.has_value()) << bad;
    // The refused text is quoted unchanged, spaces included, so the empty name shows as a pair of
    // backticks.
    EXPECT_EQ(refused->text(), "Unknown literal value `" + std::string(bad) + "`");
  }
}

}  // namespace
}  // namespace zarvo::from_value::enums::attrs::container
