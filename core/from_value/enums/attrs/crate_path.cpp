#include "from_value/enums/attrs/crate_path.hpp"

#include "error.hpp"
#include "platform/keywords.hpp"
#include "platform/lexer.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_value::enums::attrs::container {

Crate Crate::from_text(std::string_view text) { return named(std::string(text)); }

Crate Crate::default_crate() {
  return default_crate([](std::string_view package) { return locator::locate(package); });
}

Crate Crate::default_crate(const Locate& locate) {
  const locator::Answer first = locate("zarvo");
  const locator::Answer second = locate("zarvo_async");
  const locator::Answer third = locate("zarvo_common");
  using Kind = locator::Answer::Kind;

  // An answer for the third package does not count towards ambiguity.
  if (first.answered() && second.answered()) return ambiguous();
  // Local names are looked for in all three answers before Itself is considered, so a local name
  // for the third package beats Itself for the first.
  for (const locator::Answer* answer : {&first, &second, &third}) {
    if (answer->kind() == Kind::LocalName) return named(answer->name());
  }
  for (const locator::Answer* answer : {&first, &second, &third}) {
    if (answer->kind() == Kind::Itself) return current_crate();
  }
  return not_found();
}

tokens::Token crate_ident(const Crate& krate) {
  switch (krate.state()) {
    case Crate::State::NotFound: error::Error(error::Kind::NoCrateFound).raise();
    case Crate::State::Ambiguous: error::Error(error::Kind::MultipleCratesFound).raise();
    case Crate::State::CurrentCrate: return tokens::Token::ident("crate");
    case Crate::State::Named: break;
  }
  // A keyword names a crate only written raw (cargo takes `async` as a
  // dependency's name); `crate` can't be, and names the crate itself.
  const std::string& name = krate.name();
  if (keywords::is_keyword_in_any_edition(name) && lexer::is_identifier("r#" + name))
    return tokens::Token::ident("r#" + name);
  return tokens::Token::ident(name);
}

tokens::TokenStream crate_root_path(const tokens::Token& crate_ident) {
  if (crate_ident.is_ident("crate")) return {crate_ident};
  return quote::quote(":: #krate", {{"krate", crate_ident}});
}

std::optional<meta::ReaderError> refuse_crate_name(std::string_view text) {
  if (lexer::is_identifier(text)) return std::nullopt;
  return meta::ReaderError::unknown_value(text);
}

}  // namespace zarvo::from_value::enums::attrs::container
