/*
 * Chooses by the item's kind: a struct's parts go to the row builder, while an enum or union gives
 * an error at the item's name, returned rather than raised.
 */
#include "from_row/from_row.hpp"

#include "from_row/structs/structs.hpp"

namespace zarvo::from_row {

Result<tokens::TokenStream, error::Error> impl_from_row(const syntax::DeriveInput& input) {
  switch (input.data.kind) {
    case syntax::DataKind::Struct:
      return structs::impl_from_row_for_struct(input.attrs, *input.ident, input.generics, *input.data.keyword,
                                               input.data.fields);
    case syntax::DataKind::Enum:
      return error::Error(error::Kind::EnumsNotSupported, input.ident->whole_span());
    // Unions leave the switch for the return after it.
    case syntax::DataKind::Union: break;
  }
  return error::Error(error::Kind::UnionsNotSupported, input.ident->whole_span());
}

}  // namespace zarvo::from_row
