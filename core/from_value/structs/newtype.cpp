/*
 * Generates the conversion code for a newtype with generic parameters. The emitter gathers the
 * shared pieces, then fills one of two Rust templates: without deserialize_with, a generic
 * intermediate that forwards to the field type's own intermediate; with it, a module whose
 * intermediate holds the field itself and calls the given function. Placeholders are filled by
 * name, so a template and its list of names must change together. The tokens collect in a local
 * stream and reach the output in one append.
 */
#include <optional>

#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/structs/names.hpp"
#include "from_value/structs/newtype.hpp"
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

// The bound is placed on the whole field type, not on the parameters: for a field Vec<T> it asks
// that Vec<T> implement FromValue, whatever that needs of T.
tokens::TokenStream field_from_value_predicate(const GenericPieces& p) {
  return quote::quote("#F: #C::prelude::FromValue,", {{"F", p.field_type}, {"C", p.krate}});
}

// Kept apart from the predicate above because only the conversion back into a value needs it. On
// the other impls it would deny FromValue to a field whose intermediate can't become a Value.
tokens::TokenStream intermediate_into_value_predicate(const GenericPieces& p) {
  return quote::quote("<#F as #C::prelude::FromValue>::Intermediate: Into<#C::Value>,",
                      {{"F", p.field_type}, {"C", p.krate}});
}

// The function form's intermediate declares the struct's parameters by name;
// a const parameter needs "const" and its type to be declared at all.
tokens::TokenStream intermediate_params(const syntax::Generics& generics) {
  // For <T: Clone, const N: usize> this gives "T, const N: usize," with the bound on T left out.
  // The order has to stay as declared, since the intermediate is later given the struct's own
  // arguments by position.
  tokens::TokenStream out;
  for (const syntax::GenericParam& param : generics.params) {
    tokens::TokenStream name = printer::param_name(param);
    if (param.kind == syntax::GenericParamKind::Const) {
      quote::quote_into(out, "const #N: #T,", {{"N", name}, {"T", printer::to_tokens(*param.const_type)}});
    } else {
      quote::quote_into(out, "#N,", {{"N", name}});
    }
  }
  return out;
}

tokens::TokenStream serialize_impls(const GenericPieces& p, const options::SpannedPath& serialize_with) {
  // The function gets the bare field, x.0, and has to return a Value, since its result is passed
  // on unchanged. These impls are spliced into the module, where the intermediate's name is in
  // scope.
  return quote::quote(
      "impl<#IG> From<#IR<#TG>> for #C::Value where #BP {"
      "    fn from(x: #IR<#TG>) -> Self {"
      "        #SW(x.#Z)"
      "    }"
      "}",
      {{"IG", p.impl_generics},
       {"IR", p.ir},
       {"TG", p.type_generics},
       {"C", p.krate},
       {"BP", p.bound_predicates},
       {"SW", serialize_with.path},
       {"Z", p.zero}});
}

void write_generic_forwarding(tokens::TokenStream& out, const GenericPieces& p) {
  const tokens::TokenStream fp = field_from_value_predicate(p);
  const tokens::TokenStream ip = intermediate_into_value_predicate(p);
  // The T of the intermediate is its own parameter and stands for the field type: struct
  // Wrap<A>(Vec<A>) gives WrapIr<Vec<A>>, which holds the intermediate of Vec<A>. The conversion
  // from a value and its error type are those of that inner intermediate, and map(Self) adds the
  // wrapper. On the way to the struct, into() turns the inner intermediate into the field. Only
  // the conversion to a Value carries #IP.
  quote::quote_into(out,
                    "pub struct #IR<T: #C::prelude::FromValue>(pub T::Intermediate);"
                    "impl<#IG> std::convert::TryFrom<#C::Value> for #IR<#F> where #BP #FP {"
                    "    type Error = <<#F as #C::prelude::FromValue>::Intermediate"
                    "        as std::convert::TryFrom<#C::Value>>::Error;"
                    "    fn try_from(value: #C::Value) -> std::result::Result<Self, Self::Error> {"
                    "        <#F as #C::prelude::FromValue>::Intermediate::try_from(value).map(Self)"
                    "    }"
                    "}"
                    "impl<#IG> From<#IR<#F>> for #S<#TG> where #BP #FP {"
                    "    fn from(ir: #IR<#F>) -> Self {"
                    "        Self(ir.#Z.into())"
                    "    }"
                    "}"
                    "impl<#IG> From<#IR<#F>> for #C::Value where #BP #FP #IP {"
                    "    fn from(ir: #IR<#F>) -> Self {"
                    "        ir.#Z.into()"
                    "    }"
                    "}"
                    "impl<#IG> #C::prelude::FromValue for #S<#TG> where #BP #FP {"
                    "    type Intermediate = #IR<#F>;"
                    "}",
                    {{"IR", p.ir},
                     {"C", p.krate},
                     {"IG", p.impl_generics},
                     {"F", p.field_type},
                     {"BP", p.bound_predicates},
                     {"FP", fp},
                     {"IP", ip},
                     {"S", p.ident},
                     {"TG", p.type_generics},
                     {"Z", p.zero}});
}

// The conversion of the intermediate into the struct is written as for a
// struct without parameters: the runtime's trait needs it of every
// intermediate, so without it the form could never compile.
void write_generic_function(tokens::TokenStream& out, const GenericPieces& p, const tokens::Token& module,
                            const tokens::TokenStream& decl, const options::SpannedPath& deserialize_with,
                            const tokens::TokenStream& serialize_impls) {
  // The intermediate holds the field type itself, so this form does not ask the field type for
  // FromValue. The glob import lets plain names in the field type, the bounds and the function's
  // path resolve inside the module as they do beside the struct. Being a child module, it can also
  // build the struct through a private field. The module is private, so the re-export is what lets
  // outside code, the last impl included, name the intermediate directly.
  quote::quote_into(out,
                    "mod #M {"
                    "    use super::*;"
                    "    pub struct #IR<#DECL>(pub #F);"
                    "    impl<#IG> std::convert::TryFrom<#C::Value> for #IR<#TG> where #BP {"
                    "        type Error = #C::FromValueError;"
                    "        fn try_from(v: #C::Value) -> std::result::Result<Self, Self::Error> {"
                    "            #DW(v)"
                    "        }"
                    "    }"
                    "    impl<#IG> std::convert::From<#IR<#TG>> for #S<#TG> where #BP {"
                    "        fn from(x: #IR<#TG>) -> #S<#TG> {"
                    "            #S(x.#Z)"
                    "        }"
                    "    }"
                    "    #SI"
                    "}"
                    "pub use #M::#IR;"
                    "impl<#IG> #C::prelude::FromValue for #S<#TG> where #BP {"
                    "    type Intermediate = #IR<#TG>;"
                    "}",
                    {{"M", module},
                     {"IR", p.ir},
                     {"DECL", decl},
                     {"F", p.field_type},
                     {"IG", p.impl_generics},
                     {"C", p.krate},
                     {"TG", p.type_generics},
                     {"BP", p.bound_predicates},
                     {"DW", deserialize_with.path},
                     {"SI", serialize_impls},
                     {"S", p.ident},
                     {"Z", p.zero}});
}

}  // namespace

void NewType::emit(tokens::TokenStream& out) const {
  // The initializers must follow the field order of GenericPieces; zero keeps its default. The
  // crate lookup and the intermediate's name can abort, and both run before anything is written.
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
    // The forwarding form has no module, so a struct name that gives no valid module name stops
    // only this form.
    const tokens::Token module = intermediate_module(ident);
    // Stays empty without serialize_with; #SI then adds nothing and the template writes no
    // conversion into a Value.
    tokens::TokenStream serialize;
    if (attrs.serialize_with) serialize = serialize_impls(pieces, *attrs.serialize_with);
    write_generic_function(items, pieces, module, intermediate_params(generics), *attrs.deserialize_with,
                           serialize);
  }
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_value::structs
