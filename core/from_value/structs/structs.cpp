#include "from_value/structs/structs.hpp"

#include <optional>

#include "from_value/structs/attrs/container.hpp"
#include "from_value/structs/newtype.hpp"
#include "platform/parser.hpp"

namespace zarvo::from_value::structs {

namespace {

using attrs::container::Zarvo;

std::optional<error::Error> newtype_shape_refusal(const tokens::Token& struct_token,
                                                  const syntax::Fields& fields) {
  const tokens::Span at = struct_token.whole_span();
  switch (fields.kind) {
    case syntax::FieldsKind::Named: return error::Error(error::Kind::NamedFieldsNotSupported, at);
    case syntax::FieldsKind::Unit: return error::Error(error::Kind::UnitStructsNotSupported, at);
    case syntax::FieldsKind::Unnamed:
      if (fields.fields.size() != 1) return error::Error(error::Kind::NotNewType, at);
      return std::nullopt;
  }
  return std::nullopt;
}

Result<Zarvo, meta::ReaderError> read_newtype_options(const std::vector<syntax::Attribute>& attrs) {
  // Only the first list-form `zarvo` attribute is read; every other one is
  // passed over without a word.
  const syntax::Attribute* chosen = syntax::first_list_attribute(attrs, "zarvo");
  if (!chosen) return Zarvo::default_record();
  auto items = parser::parse_nested_meta_list(chosen->meta.group->stream);
  if (!items.ok()) return meta::ReaderError::custom(items.error().message).with_span(items.error().span);
  auto record = Zarvo::read_list(items.value());
  if (!record.ok()) return std::move(record).error().with_span(chosen->content_span());
  return record;
}

}  // namespace

Result<tokens::TokenStream, error::Error> impl_from_value_for_struct(
    const std::vector<syntax::Attribute>& attrs, const tokens::Token& ident, const syntax::Generics& generics,
    const tokens::Token& struct_token, const syntax::Fields& fields) {
  if (auto refusal = newtype_shape_refusal(struct_token, fields)) return *refusal;

  auto options = read_newtype_options(attrs);
  if (!options.ok()) return error::Error::from_reader_error(options.error());
  Zarvo record = std::move(options).value();

  if (record.serialize_with && !record.deserialize_with) {
    error::Error::requires_option(error::Kind::ValueOptionRequires, "deserialize_with",
                                  record.serialize_with->span)
        .raise();
  }

  tokens::TokenStream out;
  const syntax::Field& field = fields.fields.front();
  // Only the parameter list decides: a where clause alone leaves it empty.
  if (generics.params.empty()) {
    NewTypeNoGenerics{std::move(record), ident, field}.emit(out);
  } else {
    NewType{std::move(record), ident, field, generics}.emit(out);
  }
  return out;
}

}  // namespace zarvo::from_value::structs
