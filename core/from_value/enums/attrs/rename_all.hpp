// The value of the `rename_all` option: one of eight case rules, applied to
// a variant or field name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/meta_error.hpp"
#include "platform/result.hpp"

namespace zarvo::from_value::enums::attrs::container {

class RenameAll {
 public:
  enum Rule : std::uint8_t {
    LowerCase,           // "lowercase"
    UpperCase,           // "UPPERCASE"
    PascalCase,          // "PascalCase"
    CamelCase,           // "camelCase"
    SnakeCase,           // "snake_case"
    KebabCase,           // "kebab-case"
    ScreamingSnakeCase,  // "SCREAMING_SNAKE_CASE"
    ScreamingKebabCase,  // "SCREAMING-KEBAB-CASE"
  };

  constexpr RenameAll(Rule rule) : rule_(rule) {}

  // The option's value reader: the text must equal one rule's option text
  // exactly, else the error for a value outside the accepted ones.
  static Result<RenameAll, meta::ReaderError> from_text(std::string_view text);

  // The name in this rule's case. The two whole-text rules change letter
  // case only; the others split the name into words and join them.
  std::string rename(std::string_view name) const;

  constexpr Rule rule() const { return rule_; }
  friend constexpr bool operator==(RenameAll, RenameAll) = default;

 private:
  Rule rule_;
};

}  // namespace zarvo::from_value::enums::attrs::container
