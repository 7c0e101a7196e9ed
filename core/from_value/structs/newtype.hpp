// The newtype's generator records: what the builder read, and the code that
// converts a `Value` into the struct through a public intermediate type.
#pragma once

#include "from_value/structs/attrs/container.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::structs {

// Both records borrow from the derive input and live for one emission. The
// builder guarantees a cleanly read record, `serialize_with` only together
// with `deserialize_with`, and `field` the struct's only field.

// A struct without generic parameters: the intermediate and its conversions
// live in a private module named after the struct.
struct NewTypeNoGenerics {
  attrs::container::Zarvo attrs;
  const tokens::Token& ident;
  const syntax::Field& field;

  // Appends the module, the re-export and the `FromValue` implementation.
  // Aborts with the crate errors, or a refusal of a name that gives no
  // module name, before writing anything.
  void emit(tokens::TokenStream& out) const;
};

// A struct with at least one generic parameter.
struct NewType {
  attrs::container::Zarvo attrs;
  const tokens::Token& ident;
  const syntax::Field& field;
  const syntax::Generics& generics;

  // Appends the forwarding form's items at the call site, or the function
  // form's module, re-export and `FromValue` implementation. Aborts like
  // `NewTypeNoGenerics::emit`.
  void emit(tokens::TokenStream& out) const;
};

}  // namespace zarvo::from_value::structs
