#include "from_value/enums/attrs/repr.hpp"

#include "platform/parser.hpp"

namespace zarvo::from_value::enums::attrs::container {

namespace {

// Indexed by EnumRepr::Type.
constexpr std::string_view repr_type_names[] = {
    "i8", "u8", "i16", "u16", "i32", "u32", "i64", "u64", "i128", "u128", "isize", "usize",
};

}  // namespace

// The index of the match is cast to Type, so the name table and the enumerators must keep the same
// order: "i16" is at index 2, which is I16.
std::optional<EnumRepr> EnumRepr::from_ident(const tokens::Token& ident) {
  if (!ident.is_ident()) return std::nullopt;
  for (std::size_t i = 0; i < std::size(repr_type_names); ++i) {
    if (ident.text == repr_type_names[i]) {
      return EnumRepr(static_cast<Type>(i), tokens::Span::at(ident.span));
    }
  }
  return std::nullopt;
}

EnumRepr EnumRepr::from_repr_items(const std::vector<syntax::NestedMeta>& items) {
  for (const syntax::NestedMeta& item : items) {
    // Items with arguments, such as `align(8)`, say nothing about the integer type and are passed
    // over.
    if (item.kind != syntax::NestedMetaKind::Path) continue;
    const tokens::Token* ident = item.path.get_ident();
    if (!ident) continue;
    if (std::optional<EnumRepr> repr = from_ident(*ident)) return *repr;
  }
  return default_repr();
}

std::string_view EnumRepr::ident() const { return repr_type_names[type_]; }

void EnumRepr::emit(tokens::TokenStream& out) const { out.push_back(tokens::Token::ident(ident())); }

Result<Repr, meta::ReaderError> Repr::from_repr_attribute(const syntax::Meta& meta) {
  if (meta.form != syntax::MetaForm::List || !meta.group) return Repr::default_repr();
  auto items = parser::parse_nested_meta_list(meta.group->stream);
  if (!items.ok()) {
    const syntax::ParseError& error = items.error();
    // A call-site span does not lead to the attribute, so the whole item's range is used in its
    // place.
    tokens::Span span = error.span.is_call_site() ? meta.range.span() : error.span;
    return meta::ReaderError::custom(error.message).with_span(span);
  }
  return Repr{EnumRepr::from_repr_items(items.value())};
}

Result<Repr, meta::ReaderError> read_repr(const std::vector<syntax::Attribute>& attrs) {
  const syntax::Attribute* attr = syntax::first_list_attribute(attrs, "repr");
  if (!attr) return Repr::default_repr();
  return Repr::from_repr_attribute(attr->meta);
}

}  // namespace zarvo::from_value::enums::attrs::container
