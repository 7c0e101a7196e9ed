/*
 * Builds the derive's errors and turns them into compile errors. An Error holds a kind, up to two
 * spans and, for some kinds, a text; the wording is put together only when message() or
 * into_diagnostic() runs. The kinds table supplies the prefix for every kind and the message for
 * those whose wording is fixed. raise() and raise_message() both end in diagnostics::abort, so
 * neither returns.
 */
#include "error.hpp"

namespace zarvo::error {

namespace {

struct KindInfo {
  const char* message;  // empty where the text comes with the error
  const char* prefix;
};

constexpr const char* value_prefix = "FromValue: ";
constexpr const char* row_prefix = "FromRow: ";

// Indexed by Kind.
constexpr KindInfo kinds[] = {
    {"expected a struct with a single unnamed field", value_prefix},
    {"structs with named fields are not supported", value_prefix},
    {"unit structs are not supported", value_prefix},
    {"structs with unnamed fields are not supported", value_prefix},
    {"unions are not supported", value_prefix},
    {"enums are not supported", value_prefix},
    {"non-unit variants are not supported", value_prefix},
    {"unsupported discriminant", value_prefix},
    {"add #[zarvo(explicit_invalid)] attribute to allow", value_prefix},
    {"no suitable crate found, use #[zarvo(crate = \"..\")] to specify the crate name", value_prefix},
    {"multiple crates found, use #[zarvo(crate = \"..\")] to specify the particular name", value_prefix},
    {"", value_prefix},  // Syntax
    {"", value_prefix},  // Options
    {"conflicting attributes", value_prefix},
    {"representation won't fit into Zarvo integer", value_prefix},
    {"", value_prefix},  // ValueOptionRequires
    {"conflicting attributes", row_prefix},
    {"", row_prefix},  // RowOptionRequires
};
// Checks the number of rows, not their order: a new Kind needs its row at the same position as its
// enumerator.
static_assert(sizeof(kinds) / sizeof(kinds[0]) == 18);

const KindInfo& info(Kind kind) { return kinds[static_cast<int>(kind)]; }

}  // namespace

Error::Error(Kind kind, tokens::Span span) : kind_(kind), span_(span) {}

Error Error::conflict(Kind kind, tokens::Span first, tokens::Span second) {
  Error e(kind, first);
  e.second_ = second;
  return e;
}

// Keeps only the option's name; message() adds the sentence around it.
Error Error::requires_option(Kind kind, std::string_view required, tokens::Span span) {
  Error e(kind, span);
  e.text_ = required;
  return e;
}

// A reader error without a span is reported at the call site.
Error Error::from_reader_error(const meta::ReaderError& error) {
  Error e(Kind::Options, error.span().value_or(tokens::Span::call_site()));
  e.text_ = error.text();
  return e;
}

Error Error::from_parse_error(const syntax::ParseError& error) {
  Error e(Kind::Syntax, error.span);
  e.text_ = error.message;
  return e;
}

// Gives the text without its prefix. RowOptionRequires with the text "json" reads "this attribute
// requires `json` attribute", and into_diagnostic() puts "FromRow: " in front.
std::string Error::message() const {
  switch (kind_) {
    case Kind::Syntax:
    case Kind::Options: return text_;
    case Kind::ValueOptionRequires:
    case Kind::RowOptionRequires: return "this attribute requires `" + text_ + "` attribute";
    default: return info(kind_).message;
  }
}

diagnostics::Diagnostic Error::into_diagnostic() const {
  diagnostics::Diagnostic d;
  d.text = std::string(info(kind_).prefix) + message();
  switch (kind_) {
    // Crate lookup errors point at the derive call, whatever span the error was built with.
    case Kind::NoCrateFound:
    case Kind::MultipleCratesFound: d.span = tokens::Span::call_site(); break;
    // second_ is set only by conflict(), so errors of these two kinds must be built there for the
    // secondary label to point at the other option.
    case Kind::ConflictingValueOptions:
    case Kind::ConflictingRowOptions:
      d.span = span_;
      d.secondary = diagnostics::Secondary{"conflicting attribute", second_};
      break;
    default: d.span = span_; break;
  }
  return d;
}

void Error::raise() const { diagnostics::abort(into_diagnostic()); }

void raise_message(std::string_view message, tokens::Span span) {
  diagnostics::Diagnostic d;
  d.text = std::string(value_prefix) + std::string(message);
  d.span = span;
  diagnostics::abort(std::move(d));
}

}  // namespace zarvo::error
