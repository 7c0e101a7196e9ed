/*
 * Picks the builder by the kind of the parsed item and passes on its result, tokens or error,
 * unchanged. A union leaves the switch and ends in the function that always returns an error.
 */
#include "from_value/from_value.hpp"

#include "from_value/enums/enums.hpp"
#include "from_value/structs/structs.hpp"

namespace zarvo::from_value {

Result<tokens::TokenStream, error::Error> impl_from_value(const syntax::DeriveInput& input) {
  const syntax::Data& data = input.data;
  // There is no default case, so a compiler that checks switches over enums can point here when a
  // kind is added. Until it gets a case, such a kind would be refused as a union.
  switch (data.kind) {
    case syntax::DataKind::Struct:
      return structs::impl_from_value_for_struct(input.attrs, *input.ident, input.generics,
                                                 *input.data.keyword, data.fields);
    case syntax::DataKind::Enum:
      return enums::impl_from_value_for_enum(input.attrs, *input.ident, input.generics, data.variants);
    case syntax::DataKind::Union: break;
  }
  return impl_from_value_for_union(input.attrs, *input.ident, input.generics, data);
}

Result<tokens::TokenStream, error::Error> impl_from_value_for_union(const std::vector<syntax::Attribute>&,
                                                                    const tokens::Token& ident,
                                                                    const syntax::Generics&,
                                                                    const syntax::Data&) {
  return error::Error(error::Kind::UnionsNotSupported, ident.whole_span());
}

}  // namespace zarvo::from_value
