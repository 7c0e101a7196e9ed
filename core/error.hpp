// The derive error: one kind per refusal, its fixed message, and its
// conversion into the compile errors that end a derive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/diagnostics.hpp"
#include "platform/meta_error.hpp"
#include "platform/parse_error.hpp"
#include "platform/tokens.hpp"

namespace zarvo::error {

enum class Kind : std::uint8_t {
  NotNewType,
  NamedFieldsNotSupported,
  UnitStructsNotSupported,
  UnnamedFieldsNotSupported,
  UnionsNotSupported,
  EnumsNotSupported,
  NonUnitVariantsNotSupported,
  UnsupportedDiscriminant,
  ExplicitInvalidRequired,
  NoCrateFound,
  MultipleCratesFound,
  Syntax,
  Options,
  ConflictingValueOptions,
  ReprTooWide,
  ValueOptionRequires,
  ConflictingRowOptions,
  RowOptionRequires,
};

class Error {
 public:
  // A kind that carries no span, or one span.
  Error(Kind kind, tokens::Span span = tokens::Span::call_site());
  // A conflict: the first option's span, then the second's.
  static Error conflict(Kind kind, tokens::Span first, tokens::Span second);
  // An option that needs another: the required option's name, at the option.
  static Error requires_option(Kind kind, std::string_view required, tokens::Span span);
  static Error from_reader_error(const meta::ReaderError& error);
  static Error from_parse_error(const syntax::ParseError& error);

  Kind kind() const { return kind_; }
  tokens::Span span() const { return span_; }
  tokens::Span second_span() const { return second_; }
  std::string message() const;
  diagnostics::Diagnostic into_diagnostic() const;
  // Raise and abort: ends the derive with this error's compile errors.
  [[noreturn]] void raise() const;

 private:
  Kind kind_;
  tokens::Span span_;
  tokens::Span second_;
  std::string text_;  // the required option's name, or a wrapped error's text
};

// Raise and abort for a refusal that has no kind of its own: the value
// derive's prefix, then `message`, at `span`.
[[noreturn]] void raise_message(std::string_view message, tokens::Span span);

}  // namespace zarvo::error
