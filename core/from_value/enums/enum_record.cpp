#include <string>

#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/enums/enum_record.hpp"
#include "platform/literal.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_value::enums {

namespace {

using tokens::Token;
using tokens::TokenStream;

// `rename_all` applies to the name as written; `rename` replaces whatever
// that gives, the empty name of an explicitly invalid zero included.
Token variant_name_literal(const attrs::container::Zarvo& options, const EnumVariant& variant) {
  std::string name = variant.name;
  if (options.rename_all) name = options.rename_all->rename(name);
  if (variant.attrs.rename) name = *variant.attrs.rename;
  return quote::literal(literal::byte_string(name));
}

Token discriminant_literal(const EnumVariant& variant) { return quote::literal(variant.discriminant.to_string()); }

TokenStream bytes_arm(const Token& krate, const Token& ir, const Token& irp, const Token& enum_ident,
                      const EnumVariant& variant, const Token& name) {
  return quote::quote("#C::Value::Bytes(ref x) if x == #NAME => { Ok(#IR(#IRP::Parsed(#E::#V, v))) }",
                      {{"C", krate}, {"NAME", name}, {"IR", ir}, {"IRP", irp}, {"E", enum_ident},
                       {"V", variant.ident}});
}

// A discriminant that is not negative is also taken as an unsigned value;
// one above the signed range can only come that way.
TokenStream int_arm(const Token& krate, const Token& ir, const Token& irp, const Token& enum_ident,
                    const EnumVariant& variant) {
  Token d = discriminant_literal(variant);
  if (variant.discriminant.is_negative()) {
    return quote::quote("#C::Value::Int(#D) => { Ok(#IR(#IRP::Ready(#E::#V))) }",
                        {{"C", krate}, {"D", d}, {"IR", ir}, {"IRP", irp}, {"E", enum_ident}, {"V", variant.ident}});
  }
  return quote::quote("#C::Value::Int(#D) | #C::Value::UInt(#D) => { Ok(#IR(#IRP::Ready(#E::#V))) }",
                      {{"C", krate}, {"D", d}, {"IR", ir}, {"IRP", irp}, {"E", enum_ident}, {"V", variant.ident}});
}

TokenStream into_value_body(const Enum& record, const Token& krate) {
  TokenStream repr;
  record.int_repr.emit(repr);
  if (record.attrs.is_string.value) {
    TokenStream arms;
    for (std::size_t i = 0; i < record.variants.size(); ++i) {
      if (i > 0) quote::quote_into(arms, ",");
      tokens::append(arms, string_value_arm(record.attrs, record.ident, krate, record.variants[i]));
    }
    return quote::quote("match x { #ARMS }", {quote::Hole::once("ARMS", std::move(arms))});
  }
  if (record.attrs.is_integer.value) {
    // Values above the signed range go out unsigned.
    return quote::quote(
        "let repr = x as #R;"
        "match <i64 as std::convert::TryFrom<#R>>::try_from(repr) {"
        "    Ok(x) => #C::Value::Int(x),"
        "    _ => #C::Value::UInt(repr as u64),"
        "}",
        {{"R", repr}, {"C", krate}});
  }
  return quote::quote("#C::Value::Int(x as #R as i64)", {{"C", krate}, {"R", repr}});
}

TokenStream into_value_impl(const Enum& record, const Token& krate) {
  TokenStream body = into_value_body(record, krate);
  return quote::quote("impl std::convert::From<#E> for #C::Value { fn from(x: #E) -> Self { #BODY } }",
                      {{"E", record.ident}, {"C", krate}, {"BODY", body}});
}

}  // namespace

TokenStream variant_arms(const attrs::container::Zarvo& options, const Token& crate_ident, const Token& ir_ident,
                         const Token& ir_parsed_ident, const Token& enum_ident, const EnumVariant& variant) {
  if (options.is_integer.value) return int_arm(crate_ident, ir_ident, ir_parsed_ident, enum_ident, variant);
  Token name = variant_name_literal(options, variant);
  TokenStream arms = bytes_arm(crate_ident, ir_ident, ir_parsed_ident, enum_ident, variant, name);
  if (options.is_string.value) return arms;
  tokens::append(arms, int_arm(crate_ident, ir_ident, ir_parsed_ident, enum_ident, variant));
  return arms;
}

TokenStream string_value_arm(const attrs::container::Zarvo& options, const Token& enum_ident,
                             const Token& crate_ident, const EnumVariant& variant) {
  Token name = variant_name_literal(options, variant);
  return quote::quote("#E::#V => #C::Value::Bytes(#NAME.to_vec())",
                      {{"E", enum_ident}, {"V", variant.ident}, {"C", crate_ident}, {"NAME", name}});
}

void Enum::emit(TokenStream& out) const {
  const Token krate = attrs::container::crate_ident(attrs.crate_name);
  // A raw enum name gives its generated names without the prefix, which
  // would not make an identifier.
  const std::string base(tokens::unraw(ident.text));
  const Token ir = quote::ident(base + "Ir");
  const Token irp = quote::ident(base + "IrParsed");
  const Token zero = quote::literal("0");
  TokenStream into_value = into_value_impl(*this, krate);

  TokenStream items;
  quote::quote_into(items, "pub struct #IR(#IRP);", {{"IR", ir}, {"IRP", irp}});
  quote::quote_into(items,
                    "enum #IRP {"
                    "    #[doc = r\" Type instance is ready without parsing.\"]"
                    "    Ready(#E),"
                    "    #[doc = r\" Type instance is successfully parsed from this value.\"]"
                    "    Parsed(#E, #C::Value),"
                    "}",
                    {{"IRP", irp}, {"E", ident}, {"C", krate}});
  quote::quote_into(items,
                    "impl #IRP {"
                    "    fn commit(self) -> #E {"
                    "        match self { Self::Ready(t) | Self::Parsed(t, _) => t, }"
                    "    }"
                    "    fn rollback(self) -> #C::Value {"
                    "        match self { Self::Ready(t) => t.into(), Self::Parsed(_, v) => v, }"
                    "    }"
                    "}",
                    {{"IRP", irp}, {"E", ident}, {"C", krate}});
  TokenStream arms;
  for (const EnumVariant& variant : variants) tokens::append(arms, variant_arms(attrs, krate, ir, irp, ident, variant));
  quote::quote_into(items,
                    "impl std::convert::TryFrom<#C::Value> for #IR {"
                    "    type Error = #C::FromValueError;"
                    "    fn try_from(v: #C::Value) -> std::result::Result<Self, Self::Error> {"
                    "        match v { #ARMS v => Err(#C::FromValueError(v)), }"
                    "    }"
                    "}",
                    {{"C", krate}, {"IR", ir}, quote::Hole::once("ARMS", std::move(arms))});
  quote::quote_into(items, "impl std::convert::From<#IR> for #E { fn from(value: #IR) -> Self { value.#Z.commit() } }",
                    {{"IR", ir}, {"E", ident}, {"Z", zero}});
  quote::quote_into(items,
                    "impl std::convert::From<#IR> for #C::Value { fn from(value: #IR) -> Self { value.#Z.rollback() } }",
                    {{"IR", ir}, {"C", krate}, {"Z", zero}});
  quote::quote_into(items, "impl #C::prelude::FromValue for #E { type Intermediate = #IR; }",
                    {{"C", krate}, {"E", ident}, {"IR", ir}});
  tokens::append(items, std::move(into_value));
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_value::enums
