// The derive error: every kind's message, diagnostic prefix and places,
// including the two kinds that no check raises and so no compile-fail case
// can show (`Syntax`, `RowOptionRequires`).
#include "error.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/diagnostics.hpp"

namespace {

using zarvo::diagnostics::Diagnostic;
using zarvo::error::Error;
using zarvo::error::Kind;
using zarvo::meta::ReaderError;
using zarvo::tokens::Span;

// The two spans differ from each other and from the call site, so a swapped, lost or defaulted
// place cannot pass. One covers several ids, the other a single one.
constexpr Span a{3, 5};
constexpr Span b{8, 8};

struct KindCase {
  // Doubles as the suffix of the test name, as in
  // "Error/ErrorKinds.MessagePrefixAndPlaces/Syntax". GoogleTest therefore requires it to be
  // unique and to consist of letters, digits and underscores.
  const char* name;
  Error error;
  const char* message;  // Error::message, without prefix
  const char* text;     // the diagnostic's text
  // Where the diagnostic must stand, which need not be the span given to the error: `NoCrateFound`
  // is built with `a` but reports at the call site.
  Span span;
  std::optional<Span> secondary;  // "conflicting attribute" there
};

// Prints the kind's name for a failing case, as GoogleTest would otherwise dump the struct's
// bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ErrorKinds : public ::testing::TestWithParam<KindCase> {};

// Checks one error along both ways out, as a returned diagnostic and as a thrown one, which have
// to agree.
TEST_P(ErrorKinds, MessagePrefixAndPlaces) {
  const KindCase& c = GetParam();
  EXPECT_EQ(c.error.message(), c.message);
  const Diagnostic diagnostic = c.error.into_diagnostic();
  EXPECT_EQ(diagnostic.text, c.text);
  EXPECT_EQ(diagnostic.span, c.span);
  // Only the conflict kinds fill this in. The other branch matters as much, because it catches a
  // second place attached to an error that has just one.
  if (c.secondary) {
    // Asserted, not merely expected, since the next two lines dereference it.
    ASSERT_TRUE(diagnostic.secondary);
    EXPECT_EQ(diagnostic.secondary->text, "conflicting attribute");
    EXPECT_EQ(diagnostic.secondary->span, *c.secondary);
  } else {
    EXPECT_FALSE(diagnostic.secondary);
  }

  // Raise and abort gives the same diagnostic.
  try {
    c.error.raise();
    // Reached only if `raise` comes back. Without this line a `raise` that did nothing would skip
    // the handler and the test would pass.
    ADD_FAILURE() << "raise returned";
  } catch (const zarvo::diagnostics::Aborted& aborted) {
    EXPECT_EQ(aborted.diagnostic.text, diagnostic.text);
    EXPECT_EQ(aborted.diagnostic.span, diagnostic.span);
    // Comparing presence is enough here, as the text and span of the second place were checked
    // above on the returned diagnostic.
    EXPECT_EQ(aborted.diagnostic.secondary.has_value(), diagnostic.secondary.has_value());
  }
}

// Each row spells out message and text separately, so the prefix is tested as literal output and
// not recomputed. In the conflict rows the first span becomes the main place and the second the
// "conflicting attribute": `a`, then `b`. `MultipleCratesFound` is built without a span and lands
// at the call site, just like `NoCrateFound`, which has one. `Syntax` and `Options` carry over the
// message of the parser or reader error they wrap.
INSTANTIATE_TEST_SUITE_P(
    Error, ErrorKinds,
    ::testing::Values(
        KindCase{"NotNewType", Error(Kind::NotNewType, a), "expected a struct with a single unnamed field",
                 "FromValue: expected a struct with a single unnamed field", a, std::nullopt},
        KindCase{"NamedFieldsNotSupported", Error(Kind::NamedFieldsNotSupported, a),
                 "structs with named fields are not supported",
                 "FromValue: structs with named fields are not supported", a, std::nullopt},
        KindCase{"UnitStructsNotSupported", Error(Kind::UnitStructsNotSupported, a),
                 "unit structs are not supported", "FromValue: unit structs are not supported", a,
                 std::nullopt},
        KindCase{"UnnamedFieldsNotSupported", Error(Kind::UnnamedFieldsNotSupported, a),
                 "structs with unnamed fields are not supported",
                 "FromValue: structs with unnamed fields are not supported", a, std::nullopt},
        KindCase{"UnionsNotSupported", Error(Kind::UnionsNotSupported, a), "unions are not supported",
                 "FromValue: unions are not supported", a, std::nullopt},
        KindCase{"EnumsNotSupported", Error(Kind::EnumsNotSupported, a), "enums are not supported",
                 "FromValue: enums are not supported", a, std::nullopt},
        KindCase{"NonUnitVariantsNotSupported", Error(Kind::NonUnitVariantsNotSupported, a),
                 "non-unit variants are not supported", "FromValue: non-unit variants are not supported", a,
                 std::nullopt},
        KindCase{"UnsupportedDiscriminant", Error(Kind::UnsupportedDiscriminant, a),
                 "unsupported discriminant", "FromValue: unsupported discriminant", a, std::nullopt},
        KindCase{"ExplicitInvalidRequired", Error(Kind::ExplicitInvalidRequired, a),
                 "add #[zarvo(explicit_invalid)] attribute to allow",
                 "FromValue: add #[zarvo(explicit_invalid)] attribute to allow", a, std::nullopt},
        // The crate errors stand at the call site whatever span they hold.
        KindCase{"NoCrateFound", Error(Kind::NoCrateFound, a),
                 "no suitable crate found, use #[zarvo(crate = \"..\")] to specify the crate name",
                 "FromValue: no suitable crate found, use #[zarvo(crate = \"..\")] to specify the crate name",
                 Span::call_site(), std::nullopt},
        KindCase{
            "MultipleCratesFound", Error(Kind::MultipleCratesFound),
            "multiple crates found, use #[zarvo(crate = \"..\")] to specify the particular name",
            "FromValue: multiple crates found, use #[zarvo(crate = \"..\")] to specify the particular name",
            Span::call_site(), std::nullopt},
        KindCase{"Syntax", Error::from_parse_error({"expected `,`", a}), "expected `,`",
                 "FromValue: expected `,`", a, std::nullopt},
        KindCase{"Options", Error::from_reader_error(ReaderError::duplicate_field("json").with_span(a)),
                 "Duplicate field `json`", "FromValue: Duplicate field `json`", a, std::nullopt},
        KindCase{"ConflictingValueOptions", Error::conflict(Kind::ConflictingValueOptions, a, b),
                 "conflicting attributes", "FromValue: conflicting attributes", a, b},
        KindCase{"ReprTooWide", Error(Kind::ReprTooWide, a), "representation won't fit into Zarvo integer",
                 "FromValue: representation won't fit into Zarvo integer", a, std::nullopt},
        KindCase{"ValueOptionRequires",
                 Error::requires_option(Kind::ValueOptionRequires, "deserialize_with", a),
                 "this attribute requires `deserialize_with` attribute",
                 "FromValue: this attribute requires `deserialize_with` attribute", a, std::nullopt},
        // The row derive's own prefix: only these two kinds carry it.
        KindCase{"ConflictingRowOptions", Error::conflict(Kind::ConflictingRowOptions, a, b),
                 "conflicting attributes", "FromRow: conflicting attributes", a, b},
        KindCase{"RowOptionRequires", Error::requires_option(Kind::RowOptionRequires, "json", b),
                 "this attribute requires `json` attribute",
                 "FromRow: this attribute requires `json` attribute", b, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader's error is wrapped unchanged: its text whole, its span, and the
// call site when it has none (several problems gathered).
TEST(ErrorFromReaderError, KeepsTextAndSpanOrFallsBackToTheCallSite) {
  // `at` adds the path of the option to the reader's message, which here ends in " at is_integer".
  // The wrapped error has to keep that ending, because it tells the user which option was wrong.
  const Error one =
      Error::from_reader_error(ReaderError::unexpected_type("int").with_span(b).at("is_integer"));
  EXPECT_EQ(one.kind(), Kind::Options);
  EXPECT_EQ(one.into_diagnostic().text, "FromValue: Unexpected type `int` at is_integer");
  EXPECT_EQ(one.into_diagnostic().span, b);

  // Both inner errors have a span, `a` and `b`, but the gathered error has none of its own.
  // Neither may be picked as the place, so the diagnostic falls back to the call site. The
  // messages are joined in the order in which they were given.
  const Error several =
      Error::from_reader_error(ReaderError::multiple({ReaderError::unknown_field("foo", {}).with_span(a),
                                                      ReaderError::duplicate_field("bar").with_span(b)}));
  const Diagnostic diagnostic = several.into_diagnostic();
  EXPECT_EQ(diagnostic.text, "FromValue: Multiple errors: (Unknown field: `foo`, Duplicate field `bar`)");
  EXPECT_TRUE(diagnostic.span.is_call_site());
  // The second problem's span must not turn up as a secondary place either; that is kept for
  // conflicts between options.
  EXPECT_FALSE(diagnostic.secondary);
}

}  // namespace
