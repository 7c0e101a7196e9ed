// The crate identifier that starts every runtime-library path in generated
// code: named by `crate_name`, or found by the crate search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locator.hpp"
#include "platform/meta_error.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::enums::attrs::container {

class Crate {
 public:
  enum class State : std::uint8_t { NotFound, Ambiguous, CurrentCrate, Named };

  // Asks the dependency-name locator about one package: a callable borrowed
  // for the call it is given to (std::function's header would cost every
  // option record's file a fifth of its compile).
  class Locate {
   public:
    template <class Ask>
    Locate(const Ask& ask)
        : ask_(&ask), call_([](const void* object, std::string_view package) {
            return (*static_cast<const Ask*>(object))(package);
          }) {}
    locator::Answer operator()(std::string_view package) const { return call_(ask_, package); }

   private:
    const void* ask_;
    locator::Answer (*call_)(const void* ask, std::string_view package);
  };

  // NotFound, until a reader stores the value read or the search's answer.
  Crate() = default;

  static Crate not_found() { return Crate(State::NotFound, {}); }
  static Crate ambiguous() { return Crate(State::Ambiguous, {}); }
  static Crate current_crate() { return Crate(State::CurrentCrate, {}); }
  static Crate named(std::string name) { return Crate(State::Named, std::move(name)); }

  // The `crate_name` value reader: the text as it stands, never refused.
  static Crate from_text(std::string_view text);

  // The crate search (`Crate::default`, a keyword in C++): asks for "zarvo",
  // "zarvo_async" and "zarvo_common", always all three, in this order.
  static Crate default_crate();
  static Crate default_crate(const Locate& locate);

  State state() const { return state_; }
  // The name; empty unless the state is Named.
  const std::string& name() const { return name_; }
  friend bool operator==(const Crate&, const Crate&) = default;

 private:
  Crate(State state, std::string name) : state_(state), name_(std::move(name)) {}
  State state_ = State::NotFound;
  std::string name_;
};

// The crate identifier, with the call-site span: the keyword `crate` for the
// runtime library itself, else the name, written raw when it is a keyword
// (`r#async`). Raises and aborts with
// NoCrateFound or MultipleCratesFound when the search found none or two.
tokens::Token crate_ident(const Crate& krate);

// The crate identifier as a path that resolves the same from any module:
// `crate` alone, else the name after a leading `::` (with the call-site
// span, which names an extern crate in every edition). Inside a generated
// module, a bare name found only through the parent's glob import is refused
// in edition 2015.
tokens::TokenStream crate_root_path(const tokens::Token& crate_ident);

// Refuses a `crate_name` text that is not one identifier with the error for
// a value outside the accepted ones; nothing when the text is usable.
std::optional<meta::ReaderError> refuse_crate_name(std::string_view text);

}  // namespace zarvo::from_value::enums::attrs::container
