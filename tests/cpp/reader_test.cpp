// The option reader through its five records, from attribute text: which
// attributes count, every refusal with its text and span, the values read
// and the spans they keep, and the defaults after a clean read.
#include "options/reader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "from_row/structs/attrs/container.hpp"
#include "from_row/structs/attrs/field.hpp"
#include "from_value/enums/attrs/container.hpp"
#include "from_value/enums/attrs/variant.hpp"
#include "from_value/structs/attrs/container.hpp"
#include "platform/lexer.hpp"
#include "platform/parser.hpp"

namespace {

namespace fs = std::filesystem;
namespace enum_attrs = zarvo::from_value::enums::attrs;
namespace newtype_attrs = zarvo::from_value::structs::attrs;
namespace row_attrs = zarvo::from_row::structs::attrs;

using zarvo::Result;
using zarvo::meta::ReaderError;
using zarvo::syntax::Attribute;
using zarvo::syntax::DeriveInput;
using zarvo::syntax::NestedMeta;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Span;
using zarvo::tokens::SpanId;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;
using Crate = enum_attrs::container::Crate;

// An item lexed with spans numbered as the bridge numbers them, and parsed.
class Item {
 public:
  // Parsing happens in the constructor, so an Item that exists always holds a parsed input. Source
  // that is not an item throws here, before any reader is called.
  explicit Item(std::string_view source) : stream_(zarvo::lexer::lex_valid(source, true)) { parse(); }
  // For streams that a test has altered by hand, such as one with invisible groups, which source
  // text cannot express.
  explicit Item(TokenStream stream) : stream_(std::move(stream)) { parse(); }

  const DeriveInput& input() const { return *input_; }
  const std::vector<Attribute>& attrs() const { return input_->attrs; }
  // Takes the first variant only, so attributes on later variants have no influence on what the
  // test reads.
  const std::vector<Attribute>& variant_attrs() const { return input_->data.variants.at(0).attrs; }
  const std::vector<Attribute>& field_attrs() const { return input_->data.fields.fields.at(0).attrs; }

  // The span from the token written `first` to the next one written `last`
  // after it, each token a word, literal, punctuation mark or delimiter.
  // "word#2" is the second token written "word".
  Span span(std::string_view mark) const {
    // The bar is looked for first, so a mark cannot name a `|` token. `rename#2|"b"` splits into
    // `rename#2` and `"b"`, and each half may carry its own occurrence number.
    const std::size_t bar = mark.find('|');
    const std::size_t from = find(mark.substr(0, bar), 0);
    // A mark without a bar stands for one token, which is both the first and the last of its span.
    if (bar == std::string_view::npos) return Span::at(flat_[from].id);
    // The search for the end starts at the first token, not at the beginning of the item. For
    // `#[zarvo(is_integer = (true))]` the mark `(#2|)` finds the second `(` and then the nearest
    // `)` after it, which is the inner one.
    const std::size_t to = find(mark.substr(bar + 1), from);
    return {flat_[from].id, flat_[to].id};
  }

 private:
  // One entry for each token that is not a group, and two for a group, one at either end, so that
  // a mark can point at a delimiter.
  struct Flat {
    std::string text;
    SpanId id;
  };

  void parse() {
    flatten(stream_);
    auto parsed = zarvo::parser::parse_derive_input(stream_);
    // Throwing keeps a mistake in a test's own source apart from a refusal by the reader, which
    // comes back as a value.
    if (!parsed.ok()) throw std::invalid_argument("item does not parse: " + parsed.error().message);
    input_ = std::move(parsed).value();
  }

  // Walks the tokens depth first and so lists them in source order: `zarvo(x)` gives `zarvo`, `(`,
  // `x`, `)`. The searches in find() rely on that order to mean "the next one written".
  void flatten(const TokenStream& stream) {
    for (const Token& token : stream) {
      if (!token.is_group()) {
        flat_.push_back({token.text, token.span});
        continue;
      }
      // Indexed by the integer value of the delimiter, so the order of these strings must follow
      // the order in which Delimiter declares its values. The two spaces give an undelimited group
      // entries at both ends as well.
      static constexpr const char* delimiters[] = {"()", "[]", "{}", "  "};
      const char* pair = delimiters[static_cast<int>(token.delimiter)];
      flat_.push_back({std::string(1, pair[0]), token.open});
      flatten(token.stream);
      flat_.push_back({std::string(1, pair[1]), token.close});
    }
  }

  // Returns an index into the flat list, at or after `start`. Text is compared exactly as written,
  // so a string literal has to be named with its quotes and a raw identifier with its prefix.
  std::size_t find(std::string_view mark, std::size_t start) const {
    const std::size_t hash = mark.rfind('#');
    int occurrence = 1;
    // A `#` counts as the occurrence sign only with text before it and nothing but digits after
    // it. `rename#2` means the second `rename`, while `r#rename` is searched for whole and a lone
    // `#` is the mark itself.
    if (hash != std::string_view::npos && hash > 0 && hash + 1 < mark.size() &&
        mark.find_first_not_of("0123456789", hash + 1) == std::string_view::npos) {
      occurrence = std::stoi(std::string(mark.substr(hash + 1)));
      mark = mark.substr(0, hash);
    }
    for (std::size_t i = start; i < flat_.size(); ++i) {
      // The count goes down only on a match, because `&&` stops at the first false operand. For
      // `is_integer#2` the first match leaves 1 and the second reaches 0 and is returned.
      if (flat_[i].text == mark && --occurrence == 0) return i;
    }
    // A mark that matches nothing stops the test with its name, rather than yielding a span that
    // might agree by chance.
    throw std::invalid_argument("no token " + std::string(mark));
  }

  TokenStream stream_;
  std::vector<Flat> flat_;
  // Empty until parse() has succeeded. The constructors throw otherwise, which is why the
  // accessors may dereference it without a check.
  std::optional<DeriveInput> input_;
};

// Spans are compared as text, so that a mismatch prints readably and a missing span, the call site
// and a numbered span all stay distinct. Ids 4 and 7 give `4..7`, and a single token 4 gives
// `4..4`.
std::string describe(const std::optional<Span>& span) {
  if (!span) return "no span";
  if (span->is_call_site()) return "call site";
  return std::to_string(span->first) + ".." + std::to_string(span->last);
}

// Selects both the reader that read_error() runs and the place its attributes come from: the item
// itself, its first variant or its first field.
enum class Record { Enum, Variant, Newtype, Row, Field };

// The newtype builder's part: the first list-form `zarvo` attribute, its
// list split into items, then the record's own reading.
Result<newtype_attrs::container::Zarvo, ReaderError> read_newtype(const std::vector<Attribute>& attrs) {
  for (const Attribute& attr : attrs) {
    // `#[zarvo]` and `#[zarvo = 1]` are not in list form, so this loop passes over them without an
    // error.
    if (attr.meta.form != zarvo::syntax::MetaForm::List || !attr.meta.path.is_ident("zarvo")) continue;
    auto items = zarvo::parser::parse_nested_meta_list(attr.meta.group->stream);
    // A list that cannot be split has no items to read, so the parser's own message and span are
    // handed on as the reader's error.
    if (!items.ok()) return ReaderError::custom(items.error().message).with_span(items.error().span);
    // Returning from inside the loop means that later `zarvo` attributes are not looked at, unlike
    // with the enum reader, which merges keys from several attributes.
    return newtype_attrs::container::Zarvo::read_list(items.value());
  }
  // Reached when no attribute matched. The default record still runs the crate search, so its
  // result depends on the environment.
  return newtype_attrs::container::Zarvo::default_record();
}

// `Record` here is the template parameter and hides the enum of the same name. The record itself
// is dropped, which lets five different result types share one return type.
template <class Record>
std::optional<ReaderError> error_of(Result<Record, ReaderError> result) {
  if (result.ok()) return std::nullopt;
  return std::move(result).error();
}

std::optional<ReaderError> read_error(Record record, const Item& item) {
  switch (record) {
    case Record::Enum: return error_of(enum_attrs::container::Zarvo::read(item.attrs()));
    case Record::Variant: return error_of(enum_attrs::variant::Zarvo::read(item.variant_attrs()));
    case Record::Newtype: return error_of(read_newtype(item.attrs()));
    case Record::Row: return error_of(row_attrs::container::Zarvo::read(item.attrs()));
    case Record::Field: return error_of(row_attrs::field::Zarvo::read(item.field_attrs()));
  }
  // Every enumerator returns above; this line is for a value outside the enum.
  return std::nullopt;
}

// The crate search asks the manifest of CARGO_MANIFEST_DIR; every test here
// starts without one, so the search finds nothing unless a test writes one.
class ReaderEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before the variable is removed, since the pointer from getenv may no
    // longer be valid once the environment changes.
    if (const char* dir = std::getenv("CARGO_MANIFEST_DIR")) saved_ = dir;
    unsetenv("CARGO_MANIFEST_DIR");
  }
  void TearDown() override {
    // An engaged `saved_` means that the variable existed, even if it was empty, so an empty value
    // is restored as empty and not turned into an unset variable.
    if (saved_) {
      setenv("CARGO_MANIFEST_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("CARGO_MANIFEST_DIR");
    }
    // The path is empty unless the test wrote a crate. The error_code form of remove_all keeps a
    // failed cleanup from throwing out of the teardown.
    if (!dir_.empty()) {
      std::error_code ec;
      fs::remove_all(dir_, ec);
    }
  }

  // A crate that reaches the runtime library "zarvo_common" as `db`.
  void compile_crate_with_runtime_as_db() {
    // The directory is named after the running test, so this helper can be called only while a
    // test is running. TearDown() removes whatever `dir_` names.
    dir_ = fs::temp_directory_path() /
           ("zarvo_reader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
    // The stream is a temporary that is destroyed at the end of this statement, so the manifest is
    // flushed and closed before the variable below points at it. The dependency key `db` is the
    // name that code uses, and `package` is the name of the library behind it.
    std::ofstream(dir_ / "Cargo.toml")
        << "[package]\nname = \"shop\"\nversion = \"0.1.0\"\n\n"
           "[dependencies]\ndb = { package = \"zarvo_common\", version = \"1\" }\n";
    setenv("CARGO_MANIFEST_DIR", dir_.c_str(), 1);
  }

 private:
  std::optional<std::string> saved_;
  fs::path dir_;
};

// ------------------------------------------------------------- refusals

struct ErrorCase {
  // Becomes the last part of the test's name, so it must be unique within its instantiation and
  // hold only letters, digits and underscores.
  const char* name;
  Record record;
  const char* source;
  const char* text;
  const char* span;  // as Item::span takes it; nullptr for none
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because ReaderEnvironment is already a Test;
// TestWithParam would bring in a second Test base. Every row thus starts without a manifest too.
class ReaderErrors : public ReaderEnvironment, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReaderErrors, GiveTheTextAndSpan) {
  const ErrorCase& c = GetParam();
  const Item item(c.source);
  const std::optional<ReaderError> error = read_error(c.record, item);
  // ASSERT, because the optional is dereferenced below and a source that reads cleanly leaves it
  // empty.
  ASSERT_TRUE(error) << c.source;
  EXPECT_EQ(error->text(), c.text) << c.source;
  // A null mark does not mean "unchecked": it demands that the error has no span, and describe()
  // then has to give `no span` on both sides.
  const std::optional<Span> expected = c.span ? std::optional(item.span(c.span)) : std::nullopt;
  EXPECT_EQ(describe(error->span()), describe(expected)) << c.source;
}

// These rows concern the attribute as a whole, before its keys matter. A name-value attribute is
// refused from its name through its value, a list that does not parse at the offending token.
// Errors gathered from several places have no single position, so the row with `Multiple errors`
// expects no span.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ReaderErrors,
    ::testing::Values(ErrorCase{"name_value_attribute", Record::Enum, "#[zarvo = \"x\"] enum E {}",
                                "Name-value arguments are not supported. Use #[zarvo(...)]", "zarvo|\"x\""},
                      ErrorCase{"list_that_does_not_parse", Record::Enum,
                                "#[zarvo(is_integer, = 1)] enum E {}", "expected identifier or literal", "="},
                      // The attribute that does not parse is skipped whole: `foo` is never
                      // read, `bar` in the next one is.
                      ErrorCase{"unparsed_attribute_skipped", Record::Enum,
                                "#[zarvo(foo, 1 +)] #[zarvo(bar)] enum E {}",
                                "Multiple errors: (expected `,`, Unknown field: `bar`)", nullptr},
                      ErrorCase{"brackets_count_as_a_list", Record::Enum, "#[zarvo[is_integr]] enum E {}",
                                "Unknown field: `is_integr`. Did you mean `is_integer`?", "is_integr"},
                      ErrorCase{"braces_count_as_a_list", Record::Row, "#[zarvo{table}] struct S { a: i32 }",
                                "Unknown field: `table`. Did you mean `table_name`?", "table"}),
    [](const auto& info) { return std::string(info.param.name); });

// The span tells which part was refused. An unknown key covers its whole item, so `is_integr(1,
// 2)` runs from the key to the `)`, and a duplicate is placed at the second occurrence, not the
// first. Keys are compared as written, which is why `r#rename` is not `rename`, and `is::integer`
// is reported with its colons.
INSTANTIATE_TEST_SUITE_P(
    Items, ReaderErrors,
    ::testing::Values(
        ErrorCase{"string_literal_item", Record::Enum, "#[zarvo(\"is_integer\")] enum E {}",
                  "Unexpected meta-item format `literal`", "\"is_integer\""},
        ErrorCase{"bool_literal_item", Record::Field, "struct S { #[zarvo(true)] a: i32 }",
                  "Unexpected meta-item format `literal`", "true"},
        ErrorCase{"true_as_key", Record::Enum, "#[zarvo(true = 1)] enum E {}", "Unknown field: `true`",
                  "true|1"},
        ErrorCase{"path_key", Record::Enum, "#[zarvo(is::integer)] enum E {}",
                  "Unknown field: `is::integer`. Did you mean `is_integer`?", "is|integer"},
        ErrorCase{"raw_key_is_not_the_key", Record::Variant, "enum E { #[zarvo(r#rename = \"x\")] A }",
                  "Unknown field: `r#rename`. Did you mean `rename`?", "r#rename|\"x\""},
        ErrorCase{"unknown_key_spans_the_whole_item", Record::Enum, "#[zarvo(is_integr(1, 2))] enum E {}",
                  "Unknown field: `is_integr`. Did you mean `is_integer`?", "is_integr|)"},
        ErrorCase{"duplicate_across_attributes", Record::Enum,
                  "#[zarvo(is_integer)] #[zarvo(is_integer)] enum E {}", "Duplicate field `is_integer`",
                  "is_integer#2"},
        ErrorCase{"duplicate_in_one_attribute", Record::Field,
                  "struct S { #[zarvo(rename = \"a\", rename = \"b\")] a: i32 }", "Duplicate field `rename`",
                  "rename#2|\"b\""},
        // A key whose value failed is still seen.
        ErrorCase{
            "value_error_then_duplicate", Record::Enum, "#[zarvo(is_integer = 1, is_integer)] enum E {}",
            "Multiple errors: (Unexpected type `int` at is_integer, Duplicate field `is_integer`)", nullptr},
        ErrorCase{"multiple_in_recorded_order", Record::Enum, "#[zarvo(foo, is_integer = 1)] enum E {}",
                  "Multiple errors: (Unknown field: `foo`, Unexpected type `int` at is_integer)", nullptr},
        ErrorCase{
            "multiple_across_attributes", Record::Row,
            "#[zarvo = 1] #[zarvo(\"x\")] #[zarvo(rename = \"a\")] struct S { a: i32 }",
            "Multiple errors: (Name-value arguments are not supported. Use #[zarvo(...)], "
            "Unexpected meta-item format `literal`, Unknown field: `rename`. Did you mean `rename_all`?)",
            nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// An unrecognised key is scored against the record's own keys, in order.
INSTANTIATE_TEST_SUITE_P(
    Suggestions, ReaderErrors,
    ::testing::Values(
        ErrorCase{"enum_crate", Record::Enum, "#[zarvo(crate = \"x\")] enum E {}",
                  "Unknown field: `crate`. Did you mean `crate_name`?", "crate|\"x\""},
        ErrorCase{"enum_string_below_threshold", Record::Enum, "#[zarvo(string)] enum E {}",
                  "Unknown field: `string`", "string"},
        ErrorCase{"enum_explicit_invalid", Record::Enum, "#[zarvo(explicit_invalid)] enum E {}",
                  "Unknown field: `explicit_invalid`", "explicit_invalid"},
        ErrorCase{"variant_rename_all", Record::Variant, "enum E { #[zarvo(rename_all = \"x\")] A }",
                  "Unknown field: `rename_all`. Did you mean `rename`?", "rename_all|\"x\""},
        ErrorCase{"variant_crate_name", Record::Variant, "enum E { #[zarvo(crate_name = \"x\")] A }",
                  "Unknown field: `crate_name`", "crate_name|\"x\""},
        ErrorCase{"newtype_crate", Record::Newtype, "#[zarvo(crate = \"x\")] struct S(i32);",
                  "Unknown field: `crate`. Did you mean `crate_name`?", "crate|\"x\""},
        ErrorCase{"newtype_deserialize", Record::Newtype, "#[zarvo(deserialize = f)] struct S(i32);",
                  "Unknown field: `deserialize`. Did you mean `deserialize_with`?", "deserialize|f"},
        ErrorCase{"row_table", Record::Row, "#[zarvo(table = \"t\")] struct S { a: i32 }",
                  "Unknown field: `table`. Did you mean `table_name`?", "table|\"t\""},
        ErrorCase{"row_rename", Record::Row, "#[zarvo(rename = \"t\")] struct S { a: i32 }",
                  "Unknown field: `rename`. Did you mean `rename_all`?", "rename|\"t\""},
        ErrorCase{"field_rename_all", Record::Field, "struct S { #[zarvo(rename_all = \"x\")] a: i32 }",
                  "Unknown field: `rename_all`. Did you mean `rename`?", "rename_all|\"x\""},
        ErrorCase{"field_deserialize", Record::Field, "struct S { #[zarvo(deserialize)] a: i32 }",
                  "Unknown field: `deserialize`. Did you mean `deserialize_with`?", "deserialize"}),
    [](const auto& info) { return std::string(info.param.name); });

// Word and list forms, and name-value values of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Values, ReaderErrors,
    ::testing::Values(
        ErrorCase{"word_for_crate", Record::Enum, "#[zarvo(crate_name)] enum E {}",
                  "Unexpected meta-item format `word` at crate_name", "crate_name"},
        ErrorCase{"word_for_path", Record::Field, "struct S { #[zarvo(deserialize_with)] a: i32 }",
                  "Unexpected meta-item format `word` at deserialize_with", "deserialize_with"},
        ErrorCase{"list_for_rename_all", Record::Enum, "#[zarvo(rename_all(snake_case))] enum E {}",
                  "Unexpected meta-item format `list` at rename_all", "rename_all|)"},
        ErrorCase{"list_for_flag", Record::Field, "struct S { #[zarvo(json[])] a: i32 }",
                  "Unexpected meta-item format `list` at json", "json|]"},
        ErrorCase{"list_that_does_not_parse", Record::Enum, "#[zarvo(is_integer(+))] enum E {}",
                  "expected identifier or literal at is_integer", "+"},
        ErrorCase{"flag_string_yes", Record::Enum, "#[zarvo(is_integer = \"yes\")] enum E {}",
                  "Unknown literal value `yes` at is_integer", "\"yes\""},
        ErrorCase{"flag_string_in_other_case", Record::Variant,
                  "enum E { #[zarvo(explicit_invalid = \"True\")] A }",
                  "Unknown literal value `True` at explicit_invalid", "\"True\""},
        ErrorCase{"flag_int", Record::Enum, "#[zarvo(is_integer = 1)] enum E {}",
                  "Unexpected type `int` at is_integer", "1"},
        ErrorCase{"flag_paren", Record::Enum, "#[zarvo(is_integer = (true))] enum E {}",
                  "Unexpected type `paren` at is_integer", "(#2|)"},
        ErrorCase{"flag_path", Record::Enum, "#[zarvo(allow_sparse_enum = yes)] enum E {}",
                  "Unexpected type `path` at allow_sparse_enum", "yes"},
        ErrorCase{"rename_all_snake", Record::Enum, "#[zarvo(rename_all = \"snake\")] enum E {}",
                  "Unknown literal value `snake` at rename_all", "\"snake\""},
        ErrorCase{"rename_all_bool", Record::Row, "#[zarvo(rename_all = true)] struct S { a: i32 }",
                  "Unexpected type `bool` at rename_all", "true"},
        ErrorCase{"string_char", Record::Variant, "enum E { #[zarvo(rename = 'a')] A }",
                  "Unexpected type `char` at rename", "'a'"},
        ErrorCase{"string_byte_string", Record::Variant, "enum E { #[zarvo(rename = b\"a\")] A }",
                  "Unexpected type `byte string` at rename", "b\"a\""},
        ErrorCase{"string_byte", Record::Variant, "enum E { #[zarvo(rename = b'a')] A }",
                  "Unexpected type `byte` at rename", "b'a'"},
        ErrorCase{"string_float", Record::Row, "#[zarvo(table_name = 1.5)] struct S { a: i32 }",
                  "Unexpected type `float` at table_name", "1.5"},
        ErrorCase{"string_c_string", Record::Row, "#[zarvo(table_name = c\"t\")] struct S { a: i32 }",
                  "Unexpected type `unknown` at table_name", "c\"t\""},
        ErrorCase{"crate_path", Record::Enum, "#[zarvo(crate_name = some::path)] enum E {}",
                  "Unexpected type `path` at crate_name", "some|path"},
        ErrorCase{"path_int", Record::Newtype, "#[zarvo(deserialize_with = 1)] struct S(i32);",
                  "Unexpected type `int` at deserialize_with", "1"},
        ErrorCase{"path_call", Record::Field, "struct S { #[zarvo(serialize_with = f(x))] a: i32 }",
                  "Unexpected type `call` at serialize_with", "f|)"},
        ErrorCase{"unary", Record::Enum, "#[zarvo(is_integer = -1)] enum E {}",
                  "Unexpected type `unary` at is_integer", "-|1"},
        ErrorCase{"binary", Record::Enum, "#[zarvo(is_integer = a + b)] enum E {}",
                  "Unexpected type `binary` at is_integer", "a|b"},
        ErrorCase{"array", Record::Enum, "#[zarvo(is_integer = [true])] enum E {}",
                  "Unexpected type `array` at is_integer", "[#2|]"},
        ErrorCase{"method_call", Record::Enum, "#[zarvo(is_integer = a.b())] enum E {}",
                  "Unexpected type `method_call` at is_integer", "a|)"},
        ErrorCase{"raw_address", Record::Enum, "#[zarvo(is_integer = &raw const x)] enum E {}",
                  "Unexpected type `unknown` at is_integer", "&|x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Strings that their kind refuses, at the string.
INSTANTIATE_TEST_SUITE_P(
    Strings, ReaderErrors,
    ::testing::Values(
        ErrorCase{"path_that_does_not_parse", Record::Field,
                  "struct S { #[zarvo(deserialize_with = \"not a path\")] a: i32 }",
                  "Unknown literal value `not a path` at deserialize_with", "\"not a path\""},
        ErrorCase{"path_that_does_not_lex", Record::Newtype,
                  "#[zarvo(serialize_with = \"f(\")] struct S(i32);",
                  "Unknown literal value `f(` at serialize_with", "\"f(\""},
        ErrorCase{"empty_path", Record::Field, "struct S { #[zarvo(serialize_with = \"\")] a: i32 }",
                  "Unknown literal value `` at serialize_with", "\"\""},
        ErrorCase{"bound_that_does_not_parse", Record::Row,
                  "#[zarvo(bound = \"T::Assoc: Clone\")] struct S { a: i32 }",
                  "Unexpected meta-item format `expected `,`` at bound", "\"T::Assoc: Clone\""},
        ErrorCase{"bound_that_does_not_lex", Record::Newtype, "#[zarvo(bound = \"T: (\")] struct S(i32);",
                  "Unexpected meta-item format `cannot parse string into token stream` at bound",
                  "\"T: (\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The crate identifier is written as one plain identifier.
INSTANTIATE_TEST_SUITE_P(
    CrateNames, ReaderErrors,
    ::testing::Values(ErrorCase{"empty", Record::Enum, "#[zarvo(crate_name = \"\")] enum E {}",
                                "Unknown literal value `` at crate_name", "\"\""},
                      ErrorCase{"path", Record::Newtype, "#[zarvo(crate_name = \"a::b\")] struct S(i32);",
                                "Unknown literal value `a::b` at crate_name", "\"a::b\""},
                      ErrorCase{"dashed", Record::Row, "#[zarvo(crate_name = \"my-db\")] struct S { a: i32 }",
                                "Unknown literal value `my-db` at crate_name", "\"my-db\""},
                      ErrorCase{"padded", Record::Enum, "#[zarvo(crate_name = \" db\")] enum E {}",
                                "Unknown literal value ` db` at crate_name", "\" db\""},
                      ErrorCase{"raw", Record::Enum, "#[zarvo(crate_name = \"r#db\")] enum E {}",
                                "Unknown literal value `r#db` at crate_name", "\"r#db\""},
                      ErrorCase{"keyword", Record::Enum, "#[zarvo(crate_name = \"fn\")] enum E {}",
                                "Unknown literal value `fn` at crate_name", "\"fn\""},
                      ErrorCase{"underscore", Record::Enum, "#[zarvo(crate_name = \"_\")] enum E {}",
                                "Unknown literal value `_` at crate_name", "\"_\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Several problems in the chosen attribute come back without a span: the
// newtype builder places them at the attribute.
TEST_F(ReaderEnvironment, NewtypeListGathersWithoutSpan) {
  // Both problems are in the first list: an integer where a path is wanted, and an unknown key.
  // `other` would be a third, but it stands in a second attribute, which read_newtype() does not
  // reach.
  const Item item("#[zarvo(deserialize_with = 1, crate)] #[zarvo(other)] struct S(i32);");
  auto error = error_of(read_newtype(item.attrs()));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text(),
            "Multiple errors: (Unexpected type `int` at deserialize_with, "
            "Unknown field: `crate`. Did you mean `crate_name`?)");
  EXPECT_FALSE(error->span());
}

// An invisible group, as a macro's `expr` fragment leaves it, is looked
// through.
TEST_F(ReaderEnvironment, InvisibleGroupsAreLookedThrough) {
  // Builds the attribute with `X` replaced by the given value inside two nested invisible groups,
  // so that looking through a single level is not enough to pass.
  const auto wrapped = [](std::string_view value) {
    TokenStream stream = zarvo::lexer::lex_valid("#[zarvo(is_integer = X)] enum E {}", true);
    // Index 1 of the item is the bracket group after `#`, index 1 in there is the parenthesised
    // list after `zarvo`, and index 2 in that list is `X`, after `is_integer` and `=`. It is a
    // reference, so assigning to it below changes `stream` itself.
    Token& x = stream[1].stream[1].stream[2];
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this lambda has
    // to return a stream.
    EXPECT_TRUE(x.is_ident("X"));
    TokenStream inner = zarvo::lexer::lex_valid(value);
    // The ids 100, 101 and 102 mark the value, the inner group and the outer group. The lexer
    // numbers this short item from 0 and stays far below them, so a span in the result shows which
    // layer it came from.
    inner[0].span = 100;
    x = Token::group(Delimiter::None, {Token::group(Delimiter::None, std::move(inner), 101)}, 102);
    // Both ends of the two groups get the group's own id as well, so an error placed at either
    // group would read 102 or 101 and not 100.
    x.open = x.close = 102;
    x.stream[0].open = x.stream[0].close = 101;
    return stream;
  };
  const Item flag(wrapped("true"));
  auto record = enum_attrs::container::Zarvo::read(flag.attrs());
  ASSERT_TRUE(record.ok()) << record.error().text();
  EXPECT_TRUE(record.value().is_integer.value);

  // The refusal has to name the literal's type, `int`, not the groups around it, and to point at
  // the literal itself, id 100.
  const Item number(wrapped("1"));
  auto error = error_of(enum_attrs::container::Zarvo::read(number.attrs()));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text(), "Unexpected type `int` at is_integer");
  EXPECT_EQ(describe(error->span()), describe(Span::at(100)));
}

// ---------------------------------------------------------- clean reads

TEST_F(ReaderEnvironment, AttributesOtherThanZarvoAreNeverRead) {
  // The unknown key `foo` acts as a probe: if one of these attributes were read, the result would
  // be an error. A qualified path such as `a::zarvo` and the raw `r#zarvo` do not count as the
  // plain name. In the last source the name does match, but a bare word or an empty list sets
  // nothing and is accepted.
  for (const char* source : {
           "#[repr(u8)] #[doc = \"x\"] #[serde(foo)] enum E {}",
           "/// docs\n#[::zarvo(foo)] #[a::zarvo(foo)] #[zarvo::zarvo(foo)] #[r#zarvo(foo)] enum E {}",
           "#[zarvo] #[zarvo()] #[zarvo[]] #[zarvo{}] enum E {}",
       }) {
    const Item item(source);
    auto record = enum_attrs::container::Zarvo::read(item.attrs());
    ASSERT_TRUE(record.ok()) << source << ": " << record.error().text();
    EXPECT_FALSE(record.value().is_integer.value) << source;
  }
}

TEST_F(ReaderEnvironment, EnumDefaultsAfterACleanRead) {
  const Item item("#[repr(u8)] enum E { A }");
  auto record = enum_attrs::container::Zarvo::read(item.attrs());
  ASSERT_TRUE(record.ok());
  const auto& zarvo = record.value();
  // The search ran and found nothing, because the fixture has removed the variable that it needs.
  EXPECT_EQ(zarvo.crate_name, Crate::not_found());
  EXPECT_FALSE(zarvo.rename_all);
  EXPECT_FALSE(zarvo.allow_invalid_discriminants);
  EXPECT_FALSE(zarvo.allow_sparse_enum);
  EXPECT_FALSE(zarvo.allow_suboptimal_repr);
  EXPECT_FALSE(zarvo.is_integer.value);
  // A flag that was not written has no token to point at, so its span is the call site. Later
  // checks can therefore read the span of a flag without first asking whether it was given.
  EXPECT_TRUE(zarvo.is_integer.span.is_call_site());
  EXPECT_FALSE(zarvo.is_string.value);
  EXPECT_TRUE(zarvo.is_string.span.is_call_site());
}

TEST_F(ReaderEnvironment, KeysSpreadOverAttributesFormOneRecord) {
  // Mixes the accepted spellings of a flag: bare, `= true`, and the strings `"true"` and
  // `"false"`. It also has a trailing comma and a key with leading colons, `::crate_name`, which
  // is taken as `crate_name`.
  const Item item(
      "#[zarvo(is_integer, allow_sparse_enum = true)] #[doc = \"x\"] "
      "#[zarvo(rename_all = \"SCREAMING-KEBAB-CASE\", allow_suboptimal_repr = \"true\", "
      "allow_invalid_discriminants = \"false\", is_string = false, ::crate_name = \"crate\",)] enum E {}");
  auto record = enum_attrs::container::Zarvo::read(item.attrs());
  ASSERT_TRUE(record.ok()) << record.error().text();
  const auto& zarvo = record.value();
  // `crate` is a keyword and still a valid crate name here, unlike `fn`, which the CrateNames rows
  // refuse.
  EXPECT_EQ(zarvo.crate_name, Crate::named("crate"));
  EXPECT_EQ(zarvo.rename_all, enum_attrs::container::RenameAll::ScreamingKebabCase);
  EXPECT_FALSE(zarvo.allow_invalid_discriminants);
  EXPECT_TRUE(zarvo.allow_sparse_enum);
  EXPECT_TRUE(zarvo.allow_suboptimal_repr);
  // Bare: the key's span; with a value: the value's.
  EXPECT_TRUE(zarvo.is_integer.value);
  EXPECT_EQ(describe(zarvo.is_integer.span), describe(item.span("is_integer")));
  EXPECT_FALSE(zarvo.is_string.value);
  // The mark `false` is the bare word given to `is_string`. The earlier `"false"` does not match
  // it, because the text of a string token includes its quotes.
  EXPECT_EQ(describe(zarvo.is_string.span), describe(item.span("false")));
}

TEST_F(ReaderEnvironment, FlagStringKeepsTheStringsSpan) {
  const Item item("#[zarvo(is_string = \"true\")] enum E {}");
  auto record = enum_attrs::container::Zarvo::read(item.attrs());
  ASSERT_TRUE(record.ok());
  EXPECT_TRUE(record.value().is_string.value);
  // The flag's value is converted from the string's contents, yet its span stays that of the whole
  // literal, so the mark is written with quotes.
  EXPECT_EQ(describe(record.value().is_string.span), describe(item.span("\"true\"")));
}

TEST_F(ReaderEnvironment, VariantRecord) {
  const Item item(
      "enum E { #[zarvo(rename = \"\")] #[zarvo(explicit_invalid, allow_invalid_discriminants)] A }");
  auto record = enum_attrs::variant::Zarvo::read(item.variant_attrs());
  ASSERT_TRUE(record.ok()) << record.error().text();
  // An empty string is a legal rename for a variant, whereas an empty `crate_name` or an empty
  // path is refused.
  EXPECT_EQ(record.value().rename, "");
  EXPECT_TRUE(record.value().explicit_invalid);
  EXPECT_TRUE(record.value().allow_invalid_discriminants);

  // The second variant has an unknown key, yet the read succeeds, since only the first variant's
  // attributes are passed on.
  const Item plain("enum E { #[zarvo(rename = r\"a\\n\")] A, #[zarvo(bad)] B }");
  auto first = enum_attrs::variant::Zarvo::read(plain.variant_attrs());
  ASSERT_TRUE(first.ok());
  // The source is a raw string, so its backslash is not an escape: the value is the three
  // characters `a`, `\` and `n`.
  EXPECT_EQ(first.value().rename, "a\\n");
  EXPECT_FALSE(first.value().explicit_invalid);
}

TEST_F(ReaderEnvironment, RowRecords) {
  const Item item(
      "#[zarvo(table_name = \"us\\u{e9}rs\", bound = \"T: Clone\", rename_all = \"camelCase\")] "
      "struct S<T> { #[zarvo(json)] #[zarvo(rename = \"b\", serialize_with = \"to::value\")] a: T }");
  auto container = row_attrs::container::Zarvo::read(item.attrs());
  ASSERT_TRUE(container.ok()) << container.error().text();
  const auto& row = container.value();
  EXPECT_EQ(row.crate_name, Crate::not_found());
  EXPECT_EQ(row.rename_all, enum_attrs::container::RenameAll::CamelCase);
  ASSERT_TRUE(row.table_name);
  EXPECT_EQ(row.table_name->value, "us\xC3\xA9rs");
  EXPECT_EQ(describe(row.table_name->span), describe(item.span("\"us\\u{e9}rs\"")));
  ASSERT_TRUE(row.bound);
  // The bound arrives as a string and is kept in parsed form: `T: Clone` is one declaration.
  EXPECT_EQ(row.bound->declarations().size(), 1u);

  auto field = row_attrs::field::Zarvo::read(item.field_attrs());
  ASSERT_TRUE(field.ok()) << field.error().text();
  const auto& zarvo = field.value();
  EXPECT_TRUE(zarvo.json.value);
  EXPECT_EQ(describe(zarvo.json.span), describe(item.span("json")));
  EXPECT_EQ(zarvo.rename, "b");
  EXPECT_FALSE(zarvo.deserialize_with);
  ASSERT_TRUE(zarvo.serialize_with);
  // Lexed from the string, every token at the string.
  const Span string = item.span("\"to::value\"");
  // The path in the string gives four tokens, `to`, two separate colons and `value`. They have no
  // positions of their own in the item, so all four carry the id of the string literal.
  EXPECT_EQ(zarvo::tokens::to_debug_string(zarvo.serialize_with->path),
            "to@" + std::to_string(string.first) + " :@" + std::to_string(string.first) + " :@" +
                std::to_string(string.first) + " value@" + std::to_string(string.first));
  EXPECT_EQ(describe(zarvo.serialize_with->span), describe(string));
}

TEST_F(ReaderEnvironment, RowFieldDefaults) {
  // The key `rename` is one that this reader knows, but it stands under `serde`, so it must leave
  // no trace in the record.
  const Item item("struct S { #[serde(rename = \"x\")] a: i32 }");
  auto field = row_attrs::field::Zarvo::read(item.field_attrs());
  ASSERT_TRUE(field.ok());
  EXPECT_FALSE(field.value().json.value);
  EXPECT_TRUE(field.value().json.span.is_call_site());
  EXPECT_FALSE(field.value().rename);
  EXPECT_FALSE(field.value().deserialize_with);
  EXPECT_FALSE(field.value().serialize_with);
}

TEST_F(ReaderEnvironment, RowContainerDefaults) {
  // Two near misses in one item: a known key under another attribute's name, and the right name
  // with no list. Neither may set anything or cause an error.
  const Item item("#[serde(rename_all = \"camelCase\")] #[zarvo] struct S { a: i32 }");
  auto container = row_attrs::container::Zarvo::read(item.attrs());
  ASSERT_TRUE(container.ok()) << container.error().text();
  EXPECT_EQ(container.value().crate_name, Crate::not_found());
  EXPECT_FALSE(container.value().rename_all);
  EXPECT_FALSE(container.value().table_name);
  EXPECT_FALSE(container.value().bound);

  // An empty `bound` is present and holds no declaration.
  const Item empty_bound("#[zarvo(bound = \"\")] struct S { a: i32 }");
  auto bounded = row_attrs::container::Zarvo::read(empty_bound.attrs());
  ASSERT_TRUE(bounded.ok()) << bounded.error().text();
  // Tells an empty bound from an absent one: the optional is engaged here, while the container
  // above, with no `bound` key, leaves it empty.
  ASSERT_TRUE(bounded.value().bound);
  EXPECT_TRUE(bounded.value().bound->declarations().empty());
}

TEST_F(ReaderEnvironment, BarePathsKeepTheirOwnTokens) {
  const Item item("#[zarvo(deserialize_with = ::a::b::<T>)] struct S(i32);");
  auto record = read_newtype(item.attrs());
  ASSERT_TRUE(record.ok()) << record.error().text();
  ASSERT_TRUE(record.value().deserialize_with);
  const auto& path = record.value().deserialize_with->path;
  // The path is compared as printed tokens, which shows that the leading `::` and the generic
  // argument `<T>` are both kept.
  EXPECT_EQ(zarvo::tokens::to_string(path), ":: a :: b ::< T >");
  // A path written without quotes keeps the spans it had in the item, so its first token is the
  // first colon. A path taken from a string has the literal's span on each token instead.
  EXPECT_EQ(path.front().span, item.span(":").first);
  EXPECT_EQ(describe(record.value().deserialize_with->span), describe(item.span(":|>")));
  EXPECT_FALSE(record.value().serialize_with);
  EXPECT_FALSE(record.value().bound);
}

// ------------------------------------------------------- the crate search

TEST_F(ReaderEnvironment, CrateSearchRunsAfterACleanReadOnly) {
  // Has to come before the reads below, since the search looks at the environment while a record
  // is being read.
  compile_crate_with_runtime_as_db();
  const Item bare("enum E {}");
  EXPECT_EQ(enum_attrs::container::Zarvo::read(bare.attrs()).value().crate_name, Crate::named("db"));
  // Giving some other option does not stand in for the crate name, so the search still runs.
  const Item row("#[zarvo(table_name = \"t\")] struct S { a: i32 }");
  EXPECT_EQ(row_attrs::container::Zarvo::read(row.attrs()).value().crate_name, Crate::named("db"));
  // No attribute is involved here: the default record makes the search by itself. The empty list
  // below takes the other route, through read_list(), and must arrive at the same name.
  EXPECT_EQ(newtype_attrs::container::Zarvo::default_record().crate_name, Crate::named("db"));
  const Item newtype("#[zarvo()] struct S(i32);");
  EXPECT_EQ(read_newtype(newtype.attrs()).value().crate_name, Crate::named("db"));
  // A given name is taken as written, whatever the search would find.
  const Item named("#[zarvo(crate_name = \"zarvo_async\")] enum E {}");
  EXPECT_EQ(enum_attrs::container::Zarvo::read(named.attrs()).value().crate_name,
            Crate::named("zarvo_async"));
  // A failed read gives no record at all, so nothing was searched for.
  const Item failed("#[zarvo(is_integer = 1)] enum E {}");
  EXPECT_FALSE(enum_attrs::container::Zarvo::read(failed.attrs()).ok());
}

TEST_F(ReaderEnvironment, CrateSearchWithoutAManifestFindsNothing) {
  // A search that finds nothing is not an error at this stage. It gives the distinct value
  // not_found(), and the read as a whole succeeds.
  EXPECT_EQ(newtype_attrs::container::Zarvo::default_record().crate_name, Crate::not_found());
  const Item item("#[zarvo(serialize_with = f)] struct S(i32);");
  EXPECT_EQ(read_newtype(item.attrs()).value().crate_name, Crate::not_found());
}

// ------------------------------------------------------------- checks

TEST_F(ReaderEnvironment, EnumModesConflictOnlyWhenBothAreTrue) {
  struct Case {
    const char* source;
    const char* first;  // nullptr: no conflict
    const char* second;
  };
  // The second row writes `is_string` first, yet the expected spans keep `is_integer` first: the
  // order is that of the check, not of the source. In the third row both flags have values, so the
  // spans are those of `true` and `"true"`. A flag set to false takes no part in a conflict.
  for (const Case& c : {
           Case{"#[zarvo(is_integer, is_string)] enum E {}", "is_integer", "is_string"},
           Case{"#[zarvo(is_string)] #[zarvo(is_integer)] enum E {}", "is_integer", "is_string"},
           Case{"#[zarvo(is_integer = true, is_string = \"true\")] enum E {}", "true", "\"true\""},
           Case{"#[zarvo(is_integer = false, is_string)] enum E {}", nullptr, nullptr},
           Case{"#[zarvo(is_integer)] enum E {}", nullptr, nullptr},
       }) {
    const Item item(c.source);
    auto record = enum_attrs::container::Zarvo::read(item.attrs());
    ASSERT_TRUE(record.ok()) << c.source;
    // Reading and checking are separate steps. Conflicting options still give a good record, and
    // the conflict shows only when validate() is called.
    const std::optional<zarvo::error::Error> conflict = record.value().validate();
    if (!c.first) {
      EXPECT_FALSE(conflict) << c.source;
      continue;
    }
    // ASSERT, because the lines below dereference the optional, which is empty when no conflict is
    // found.
    ASSERT_TRUE(conflict) << c.source;
    EXPECT_EQ(conflict->kind(), zarvo::error::Kind::ConflictingValueOptions);
    EXPECT_EQ(describe(conflict->span()), describe(item.span(c.first))) << c.source;
    EXPECT_EQ(describe(conflict->second_span()), describe(item.span(c.second))) << c.source;
  }
}

TEST_F(ReaderEnvironment, RowFieldJsonConflictsWithOwnConversions) {
  struct Case {
    const char* attribute;
    const char* second;  // nullptr: no conflict
  };
  // In the third row both conversions clash with `json`. The one reported is `deserialize_with`,
  // at `f`, although `serialize_with` is written before it. With `json = false` both conversions
  // may stand together.
  for (const Case& c : {
           Case{"json, deserialize_with = f", "f"},
           Case{"json, serialize_with = g", "g"},
           Case{"serialize_with = g, deserialize_with = f, json", "f"},
           Case{"json = false, deserialize_with = f, serialize_with = g", nullptr},
           Case{"serialize_with = g", nullptr},
           Case{"json, rename = \"x\"", nullptr},
       }) {
    // The source is put together from the row's options, so each case is an attribute on the one
    // field `a`, which is where field_attrs() looks.
    const std::string source = std::string("struct S { #[zarvo(") + c.attribute + ")] a: i32 }";
    const Item item(source);
    auto record = row_attrs::field::Zarvo::read(item.field_attrs());
    ASSERT_TRUE(record.ok()) << source;
    const std::optional<zarvo::error::Error> conflict = record.value().validate();
    if (!c.second) {
      EXPECT_FALSE(conflict) << source;
      continue;
    }
    ASSERT_TRUE(conflict) << source;
    EXPECT_EQ(conflict->kind(), zarvo::error::Kind::ConflictingRowOptions);
    // `json` is written bare in each conflicting row, so its span is that of the key. The second
    // span is that of the path given as the value, not of its key.
    EXPECT_EQ(describe(conflict->span()), describe(item.span("json"))) << source;
    EXPECT_EQ(describe(conflict->second_span()), describe(item.span(c.second))) << source;
    // It changes nothing: asked again, the same answer.
    EXPECT_EQ(describe(record.value().validate()->second_span()), describe(conflict->second_span()));
  }
}

}  // namespace
