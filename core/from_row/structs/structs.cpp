#include "from_row/structs/structs.hpp"

#include <utility>

#include "from_row/structs/attrs/container.hpp"
#include "from_row/structs/attrs/field.hpp"
#include "from_row/structs/generic_struct.hpp"

namespace zarvo::from_row::structs {

// Each step runs only when the ones before it passed, and the first error
// ends the derive. Every field record is read before any is checked.
Result<tokens::TokenStream, error::Error> impl_from_row_for_struct(
    const std::vector<syntax::Attribute>& attrs, const tokens::Token& ident, const syntax::Generics& generics,
    const tokens::Token& struct_token, const syntax::Fields& fields) {
  switch (fields.kind) {
    case syntax::FieldsKind::Unnamed:
      return error::Error(error::Kind::UnnamedFieldsNotSupported, struct_token.whole_span());
    case syntax::FieldsKind::Unit:
      return error::Error(error::Kind::UnitStructsNotSupported, struct_token.whole_span());
    case syntax::FieldsKind::Named: break;
  }

  auto container = attrs::container::Zarvo::read(attrs);
  if (!container.ok()) return error::Error::from_reader_error(container.error());

  std::vector<attrs::field::Zarvo> field_attrs;
  field_attrs.reserve(fields.fields.size());
  for (const syntax::Field& field : fields.fields) {
    auto record = attrs::field::Zarvo::read(field.attrs);
    if (!record.ok()) return error::Error::from_reader_error(record.error());
    field_attrs.push_back(std::move(record).value());
  }
  for (const attrs::field::Zarvo& record : field_attrs) {
    if (auto conflict = record.validate()) return *std::move(conflict);
  }

  GenericStruct generator{std::move(container).value(), ident, fields.fields, field_attrs, generics};
  tokens::TokenStream out;
  generator.emit(out);
  return out;
}

}  // namespace zarvo::from_row::structs
