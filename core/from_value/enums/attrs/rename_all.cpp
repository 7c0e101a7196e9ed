#include "from_value/enums/attrs/rename_all.hpp"

#include <array>
#include <utility>

#include "platform/case.hpp"
#include "platform/unicode.hpp"

namespace zarvo::from_value::enums::attrs::container {

namespace {

// A new rule needs an entry here, a case in rename() and a larger array size.
constexpr std::array<std::pair<std::string_view, RenameAll::Rule>, 8> rename_all_option_texts{{
    {"lowercase", RenameAll::LowerCase},
    {"UPPERCASE", RenameAll::UpperCase},
    {"PascalCase", RenameAll::PascalCase},
    {"camelCase", RenameAll::CamelCase},
    {"snake_case", RenameAll::SnakeCase},
    {"kebab-case", RenameAll::KebabCase},
    {"SCREAMING_SNAKE_CASE", RenameAll::ScreamingSnakeCase},
    {"SCREAMING-KEBAB-CASE", RenameAll::ScreamingKebabCase},
}};

}  // namespace

Result<RenameAll, meta::ReaderError> RenameAll::from_text(std::string_view text) {
  // The comparison is case-sensitive: "camelCase" and "PascalCase" are accepted, "CamelCase" is an
  // unknown value.
  for (const auto& [option_text, rule] : rename_all_option_texts) {
    if (text == option_text) return RenameAll(rule);
  }
  return meta::ReaderError::unknown_value(text);
}

std::string RenameAll::rename(std::string_view name) const {
  switch (rule_) {
    case LowerCase: return unicode::str_to_lowercase(name);
    case UpperCase: return unicode::str_to_uppercase(name);
    case PascalCase: return case_conv::to_pascal(name);
    case CamelCase: return case_conv::to_camel(name);
    case SnakeCase: return case_conv::to_snake(name);
    case KebabCase: return case_conv::to_kebab(name);
    case ScreamingSnakeCase: return case_conv::to_shouty_snake(name);
    case ScreamingKebabCase: return case_conv::to_shouty_kebab(name);
  }
  return std::string(name);
}

}  // namespace zarvo::from_value::enums::attrs::container
