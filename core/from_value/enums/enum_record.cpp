#include "from_value/enums/enum_record.hpp"

#include <string>

#include "from_value/enums/attrs/crate_path.hpp"
#include "platform/literal.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_value::enums {

namespace {

using tokens::Token;
using tokens::TokenStream;

// The conversions bind `t`, `v`, `x`, `value` and `repr` at the call site:
// the only names the user wrote that stand among them are the enum's and its
// variants' paths and the representation type, none of which a local can
// hide. Runtime and standard items are named by their full paths.

// `rename_all` applies to the name as written; `rename` replaces whatever
// that gives, the empty name of an explicitly invalid zero included.
Token variant_name_literal(const attrs::container::Zarvo& options, const EnumVariant& variant) {
  std::string name = variant.name;
  if (options.rename_all) name = options.rename_all->rename(name);
  if (variant.attrs.rename) name = *variant.attrs.rename;
  return quote::literal(literal::byte_string(name));
}

Token discriminant_literal(const EnumVariant& variant) {
  return quote::literal(variant.discriminant.to_string());
}

TokenStream bytes_arm(const Token& krate, const Token& ir, const Token& irp, const Token& enum_ident,
                      const EnumVariant& variant, const Token& name) {
  return quote::quote(
      "#krate::Value::Bytes(ref x) if x == #name => { Ok(#ir(#ir_parsed::Parsed(#enum_name::#variant, v))) }",
      {{"krate", krate},
       {"name", name},
       {"ir", ir},
       {"ir_parsed", irp},
       {"enum_name", enum_ident},
       {"variant", variant.ident}});
}

// A discriminant that is not negative is also taken as an unsigned value;
// one above the signed range can only come that way.
TokenStream int_arm(const Token& krate, const Token& ir, const Token& irp, const Token& enum_ident,
                    const EnumVariant& variant) {
  Token d = discriminant_literal(variant);
  TokenStream pattern =
      quote::quote("#krate::Value::Int(#discriminant)", {{"krate", krate}, {"discriminant", d}});
  if (!variant.discriminant.is_negative()) {
    quote::quote_into(pattern, "| #krate::Value::UInt(#discriminant)",
                      {{"krate", krate}, {"discriminant", d}});
  }
  return quote::quote("#pattern => { Ok(#ir(#ir_parsed::Ready(#enum_name::#variant))) }",
                      {quote::Hole::once("pattern", std::move(pattern)),
                       {"ir", ir},
                       {"ir_parsed", irp},
                       {"enum_name", enum_ident},
                       {"variant", variant.ident}});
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
    return quote::quote("match x { #arms }", {quote::Hole::once("arms", std::move(arms))});
  }
  if (record.attrs.is_integer.value) {
    // Values above the signed range go out unsigned.
    return quote::quote(
        "let repr = x as #repr_type;"
        "match <i64 as std::convert::TryFrom<#repr_type>>::try_from(repr) {"
        "    Ok(x) => #krate::Value::Int(x),"
        "    _ => #krate::Value::UInt(repr as u64),"
        "}",
        {{"repr_type", repr}, {"krate", krate}});
  }
  return quote::quote("#krate::Value::Int(x as #repr_type as i64)", {{"krate", krate}, {"repr_type", repr}});
}

TokenStream into_value_impl(const Enum& record, const Token& krate) {
  TokenStream body = into_value_body(record, krate);
  return quote::quote(
      "impl std::convert::From<#enum_name> for #krate::Value { fn from(x: #enum_name) -> Self { #body } }",
      {{"enum_name", record.ident}, {"krate", krate}, {"body", body}});
}

}  // namespace

TokenStream variant_arms(const attrs::container::Zarvo& options, const Token& crate_ident,
                         const Token& ir_ident, const Token& ir_parsed_ident, const Token& enum_ident,
                         const EnumVariant& variant) {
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
  return quote::quote(
      "#enum_name::#variant => #krate::Value::Bytes(#name.to_vec())",
      {{"enum_name", enum_ident}, {"variant", variant.ident}, {"krate", crate_ident}, {"name", name}});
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
  quote::quote_into(items, "pub struct #ir(#ir_parsed);", {{"ir", ir}, {"ir_parsed", irp}});
  quote::quote_into(items,
                    "enum #ir_parsed {"
                    "    #[doc = r\" Type instance is ready without parsing.\"]"
                    "    Ready(#enum_name),"
                    "    #[doc = r\" Type instance is successfully parsed from this value.\"]"
                    "    Parsed(#enum_name, #krate::Value),"
                    "}",
                    {{"ir_parsed", irp}, {"enum_name", ident}, {"krate", krate}});
  quote::quote_into(items,
                    "impl #ir_parsed {"
                    "    fn commit(self) -> #enum_name {"
                    "        match self { Self::Ready(t) | Self::Parsed(t, _) => t, }"
                    "    }"
                    "    fn rollback(self) -> #krate::Value {"
                    "        match self { Self::Ready(t) => t.into(), Self::Parsed(_, v) => v, }"
                    "    }"
                    "}",
                    {{"ir_parsed", irp}, {"enum_name", ident}, {"krate", krate}});
  TokenStream arms;
  for (const EnumVariant& variant : variants)
    tokens::append(arms, variant_arms(attrs, krate, ir, irp, ident, variant));
  quote::quote_into(items,
                    "impl std::convert::TryFrom<#krate::Value> for #ir {"
                    "    type Error = #krate::FromValueError;"
                    "    fn try_from(v: #krate::Value) -> std::result::Result<Self, Self::Error> {"
                    "        match v { #arms v => Err(#krate::FromValueError(v)), }"
                    "    }"
                    "}",
                    {{"krate", krate}, {"ir", ir}, quote::Hole::once("arms", std::move(arms))});
  quote::quote_into(items,
                    "impl std::convert::From<#ir> for #enum_name {"
                    "    fn from(value: #ir) -> Self { value.#zero.commit() }"
                    "}",
                    {{"ir", ir}, {"enum_name", ident}, {"zero", zero}});
  quote::quote_into(items,
                    "impl std::convert::From<#ir> for #krate::Value {"
                    "    fn from(value: #ir) -> Self { value.#zero.rollback() }"
                    "}",
                    {{"ir", ir}, {"krate", krate}, {"zero", zero}});
  quote::quote_into(items, "impl #krate::prelude::FromValue for #enum_name { type Intermediate = #ir; }",
                    {{"krate", krate}, {"enum_name", ident}, {"ir", ir}});
  tokens::append(items, std::move(into_value));
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_value::enums
