// The row derive's generator record: what the builder read, and the code
// that builds the struct from a row and puts every taken value back when a
// column is missing or does not convert.
#pragma once

#include <vector>

#include "from_row/structs/attrs/container.hpp"
#include "from_row/structs/attrs/field.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_row::structs {

// Borrows everything but the container record from the derive input and the
// builder; it lives for one emission. The builder guarantees one field record
// per named field, each validated, and a cleanly read container record.
struct GenericStruct {
  attrs::container::Zarvo attrs;
  const tokens::Token& ident;
  const std::vector<syntax::Field>& fields;
  const std::vector<attrs::field::Zarvo>& field_attrs;
  const syntax::Generics& generics;

  // Appends the constants' implementation and the `FromRow` implementation.
  // Aborts with the crate errors before writing anything, and with a refusal
  // of a field whose constant name would not be an identifier.
  void emit(tokens::TokenStream& out) const;
};

}  // namespace zarvo::from_row::structs
