#include "from_value/structs/newtype.hpp"

#include <optional>

#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/structs/names.hpp"
#include "generics.hpp"
#include "platform/printer.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_value::structs {

namespace {

// What both forms splice in. Every list ends with the "," after its last
// item, so a template writes the token after it straight away.
struct GenericPieces {
  tokens::Token krate;
  tokens::Token ir;
  // Borrowed, while the other pieces are owned, so the pieces must not outlive the emit call that
  // builds them.
  const tokens::Token& ident;
  tokens::TokenStream field_type;
  tokens::TokenStream impl_generics;
  tokens::TokenStream type_generics;
  tokens::TokenStream bound_predicates;
  // The tuple index: x.#Z becomes x.0, the struct's only field.
  tokens::Token zero = quote::literal("0");
};

// Without the option the stream is empty and a template can read "where {", which Rust accepts as
// an empty where clause.
tokens::TokenStream bound_predicates(const std::optional<attrs::container::Bound>& bound) {
  tokens::TokenStream out;
  if (bound) bound->print_predicates(out);
  return out;
}

tokens::TokenStream field_from_value_predicate(const GenericPieces& p) {
  return quote::quote("#field_type: #krate::prelude::FromValue,",
                      {{"field_type", p.field_type}, {"krate", p.krate}});
}

tokens::TokenStream intermediate_into_value_predicate(const GenericPieces& p) {
  return quote::quote(
      "<#field_type as #krate::prelude::FromValue>::Intermediate: std::convert::Into<#krate::Value>,",
      {{"field_type", p.field_type}, {"krate", p.krate}});
}

// The function form's intermediate declares the struct's parameters by name;
// a const parameter needs "const" and its type to be declared at all.
tokens::TokenStream intermediate_params(const syntax::Generics& generics) {
  tokens::TokenStream out;
  for (const syntax::GenericParam& param : generics.params) {
    tokens::TokenStream name = printer::param_name(param);
    if (param.kind == syntax::GenericParamKind::Const) {
      quote::quote_into(out, "const #name: #type,",
                        {{"name", name}, {"type", printer::to_tokens(*param.const_type)}});
    } else {
      quote::quote_into(out, "#name,", {{"name", name}});
    }
  }
  return out;
}

tokens::TokenStream serialize_impls(const GenericPieces& p, const options::SpannedPath& serialize_with) {
  return quote::quote(
      "impl<#impl_generics> std::convert::From<#ir<#type_generics>> for #krate::Value where #bound_predicates {"
      "    fn from(x: #ir<#type_generics>) -> Self {"
      "        #serialize_with(x.#zero)"
      "    }"
      "}",
      {{"impl_generics", p.impl_generics},
       {"ir", p.ir},
       {"type_generics", p.type_generics},
       {"krate", p.krate},
       {"bound_predicates", p.bound_predicates},
       {"serialize_with", serialize_with.path},
       {"zero", p.zero}});
}

// Every item stands at the call site, beside the struct. `try_from` is named
// through the standard trait, so it resolves on any edition and whatever
// `TryFrom` the user has in scope.
void write_generic_forwarding(tokens::TokenStream& out, const GenericPieces& p) {
  const tokens::TokenStream field_predicate = field_from_value_predicate(p);
  const tokens::TokenStream into_value_predicate = intermediate_into_value_predicate(p);
  quote::quote_into(out,
                    "pub struct #ir<T: #krate::prelude::FromValue>(pub T::Intermediate);"
                    "impl<#impl_generics> std::convert::TryFrom<#krate::Value> for #ir<#field_type>"
                    " where #bound_predicates #field_predicate {"
                    "    type Error = <<#field_type as #krate::prelude::FromValue>::Intermediate"
                    "        as std::convert::TryFrom<#krate::Value>>::Error;"
                    "    fn try_from(value: #krate::Value) -> std::result::Result<Self, Self::Error> {"
                    "        <<#field_type as #krate::prelude::FromValue>::Intermediate"
                    "            as std::convert::TryFrom<#krate::Value>>::try_from(value).map(Self)"
                    "    }"
                    "}"
                    "impl<#impl_generics> std::convert::From<#ir<#field_type>> for #name<#type_generics>"
                    " where #bound_predicates #field_predicate {"
                    "    fn from(ir: #ir<#field_type>) -> Self {"
                    "        Self(ir.#zero.into())"
                    "    }"
                    "}"
                    "impl<#impl_generics> std::convert::From<#ir<#field_type>> for #krate::Value"
                    " where #bound_predicates #field_predicate #into_value_predicate {"
                    "    fn from(ir: #ir<#field_type>) -> Self {"
                    "        ir.#zero.into()"
                    "    }"
                    "}"
                    "impl<#impl_generics> #krate::prelude::FromValue for #name<#type_generics>"
                    " where #bound_predicates #field_predicate {"
                    "    type Intermediate = #ir<#field_type>;"
                    "}",
                    {{"ir", p.ir},
                     {"krate", p.krate},
                     {"impl_generics", p.impl_generics},
                     {"field_type", p.field_type},
                     {"bound_predicates", p.bound_predicates},
                     {"field_predicate", field_predicate},
                     {"into_value_predicate", into_value_predicate},
                     {"name", p.ident},
                     {"type_generics", p.type_generics},
                     {"zero", p.zero}});
}

// The intermediate is declared in the module, over the struct's parameter
// names, and its field's type is written at the call site as a private type
// alias (type aliases are transparent, so the field's type, its variance and
// its implied bounds are the field type's own). The module imports nothing
// from its parent and reaches the alias by `super`, which is why a struct
// declared inside a function body cannot take this form. The conversions,
// which name the user's functions, stand at the call site. No conversion of
// the intermediate into the struct is written: the user writes it.
void write_generic_function(tokens::TokenStream& out, const GenericPieces& p, const tokens::Token& module,
                            const tokens::Token& field_alias, const tokens::TokenStream& intermediate_params,
                            const options::SpannedPath& deserialize_with,
                            const tokens::TokenStream& serialize_impls) {
  quote::quote_into(out,
                    "#[doc(hidden)]"
                    "#[allow(non_camel_case_types)]"
                    "type #field_alias<#intermediate_params> = #field_type;"
                    "mod #module {"
                    "    pub struct #ir<#intermediate_params>(pub super::#field_alias<#type_generics>);"
                    "}"
                    "pub use #module::#ir;"
                    "impl<#impl_generics> std::convert::TryFrom<#krate::Value> for #ir<#type_generics>"
                    " where #bound_predicates {"
                    "    type Error = #krate::FromValueError;"
                    "    fn try_from(v: #krate::Value) -> std::result::Result<Self, Self::Error> {"
                    "        #deserialize_with(v)"
                    "    }"
                    "}"
                    "#serialize_impls "
                    "impl<#impl_generics> #krate::prelude::FromValue for #name<#type_generics>"
                    " where #bound_predicates {"
                    "    type Intermediate = #ir<#type_generics>;"
                    "}",
                    {{"module", module},
                     {"field_alias", field_alias},
                     {"ir", p.ir},
                     {"intermediate_params", intermediate_params},
                     {"field_type", p.field_type},
                     {"impl_generics", p.impl_generics},
                     {"krate", p.krate},
                     {"type_generics", p.type_generics},
                     {"bound_predicates", p.bound_predicates},
                     {"deserialize_with", deserialize_with.path},
                     {"serialize_impls", serialize_impls},
                     {"name", p.ident}});
}

}  // namespace

void NewType::emit(tokens::TokenStream& out) const {
  GenericPieces pieces{enums::attrs::container::crate_ident(attrs.crate_name),
                       intermediate_ident(ident),
                       ident,
                       printer::to_tokens(field.type),
                       generics::impl_generics(generics),
                       generics::type_generics(generics),
                       bound_predicates(attrs.bound)};
  tokens::TokenStream items;
  if (!attrs.deserialize_with) {
    write_generic_forwarding(items, pieces);
  } else {
    const tokens::Token module = intermediate_module(ident);
    tokens::TokenStream serialize;
    if (attrs.serialize_with) serialize = serialize_impls(pieces, *attrs.serialize_with);
    write_generic_function(items, pieces, module, intermediate_field_alias(module),
                           intermediate_params(generics), *attrs.deserialize_with, serialize);
  }
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_value::structs
