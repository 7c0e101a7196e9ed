#include "from_value/enums/attrs/crate_path.hpp"
#include "from_value/structs/names.hpp"
#include "from_value/structs/newtype.hpp"
#include "platform/printer.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_value::structs {

namespace {

// What both forms splice in.
struct PlainPieces {
  tokens::Token krate;
  tokens::TokenStream runtime;  // the runtime inside the module: `::krate`, or `crate`
  tokens::Token ir;
  tokens::Token module;
  const tokens::Token& name;
  tokens::TokenStream field_type;
  tokens::Token zero = quote::literal("0");
};

// The module holds only what needs no name of the user's: the intermediate,
// its way back into a value (generic over its parameter, so that it exists
// wherever the field type's intermediate converts), and two functions that
// wrap and unwrap its private field. Everything that names the field type
// stands at the call site, where it resolves as the user wrote it; the
// module imports nothing from its parent, which keeps many newtypes in one
// module cheap for the compiler. Runtime and standard items go by full path,
// so a user's own `Value`, `FromValue` or `TryFrom` changes nothing; inside
// the module they start from the root, which edition 2015 needs.
void write_plain_forwarding(tokens::TokenStream& out, const PlainPieces& p) {
  quote::quote_into(
      out,
      "mod #module {"
      "    #[derive(Debug, Clone, Copy, Eq, PartialEq)]"
      "    pub struct #ir<T: #runtime::prelude::FromValue>(T::Intermediate);"
      "    impl<T: #runtime::prelude::FromValue> ::std::convert::From<#ir<T>> for #runtime::Value"
      "    where"
      "        T::Intermediate: ::std::convert::Into<#runtime::Value>,"
      "    {"
      "        fn from(ir: #ir<T>) -> Self {"
      "            ir.#zero.into()"
      "        }"
      "    }"
      "    pub(super) fn wrap<T: #runtime::prelude::FromValue>(inner: T::Intermediate) -> #ir<T> {"
      "        #ir(inner)"
      "    }"
      "    pub(super) fn unwrap<T: #runtime::prelude::FromValue>(ir: #ir<T>) -> T::Intermediate {"
      "        ir.#zero"
      "    }"
      "}"
      "pub use #module::#ir;"
      "impl std::convert::TryFrom<#krate::Value> for #ir<#field_type> {"
      "    type Error = <<#field_type as #krate::prelude::FromValue>::Intermediate"
      "        as std::convert::TryFrom<#krate::Value>>::Error;"
      "    fn try_from(value: #krate::Value) -> std::result::Result<Self, Self::Error> {"
      "        <<#field_type as #krate::prelude::FromValue>::Intermediate"
      "            as std::convert::TryFrom<#krate::Value>>::try_from(value).map(#module::wrap)"
      "    }"
      "}"
      "impl std::convert::From<#ir<#field_type>> for #name {"
      "    fn from(ir: #ir<#field_type>) -> Self {"
      "        Self(#module::unwrap(ir).into())"
      "    }"
      "}"
      "impl #krate::prelude::FromValue for #name {"
      "    type Intermediate = #ir<#field_type>;"
      "}",
      {{"module", p.module},
       {"runtime", p.runtime},
       {"krate", p.krate},
       {"ir", p.ir},
       {"field_type", p.field_type},
       {"name", p.name},
       {"zero", p.zero}});
}

// With `serialize_with`: the intermediate and the struct itself into a value.
tokens::TokenStream plain_serialize_impls(const PlainPieces& p, const options::SpannedPath& serialize_with) {
  return quote::quote(
      "impl std::convert::From<#ir> for #krate::Value {"
      "    fn from(x: #ir) -> Self {"
      "        #serialize_with(x.#zero)"
      "    }"
      "}"
      "impl std::convert::From<#name> for #krate::Value {"
      "    fn from(x: #name) -> Self {"
      "        #serialize_with(x.#zero)"
      "    }"
      "}",
      {{"ir", p.ir},
       {"krate", p.krate},
       {"serialize_with", serialize_with.path},
       {"name", p.name},
       {"zero", p.zero}});
}

// The intermediate is declared in the module, but its field's type is
// written at the call site: the module's `Field` trait carries it over from
// an implementation there, so it resolves as the user wrote it (beside the
// struct, even inside a function body) without importing the parent. The
// field is public and the type the same, so users build and read it as
// always. `Field` and `Slot` are visible to the parent alone, so a private
// field type may be carried over (a public trait would refuse it), and the
// intermediate allows the lint that they are more private than its field.
// The conversions, which name the user's functions, stand at the call site
// too.
void write_plain_function(tokens::TokenStream& out, const PlainPieces& p,
                          const options::SpannedPath& deserialize_with,
                          const tokens::TokenStream& serialize_impls) {
  quote::quote_into(out,
                    "mod #module {"
                    "    pub(super) trait Field {"
                    "        type Type;"
                    "    }"
                    "    pub(super) enum Slot {}"
                    "    #[allow(private_interfaces)]"
                    "    pub struct #ir(pub <Slot as Field>::Type);"
                    "}"
                    "pub use #module::#ir;"
                    "impl #module::Field for #module::Slot {"
                    "    type Type = #field_type;"
                    "}"
                    "impl std::convert::TryFrom<#krate::Value> for #ir {"
                    "    type Error = #krate::FromValueError;"
                    "    fn try_from(v: #krate::Value) -> std::result::Result<Self, Self::Error> {"
                    "        #deserialize_with(v).map(Self)"
                    "    }"
                    "}"
                    "impl std::convert::From<#ir> for #name {"
                    "    fn from(x: #ir) -> #name {"
                    "        #name(x.#zero)"
                    "    }"
                    "}"
                    "#serialize_impls "
                    "impl #krate::prelude::FromValue for #name {"
                    "    type Intermediate = #ir;"
                    "}",
                    {{"module", p.module},
                     {"ir", p.ir},
                     {"field_type", p.field_type},
                     {"krate", p.krate},
                     {"deserialize_with", deserialize_with.path},
                     {"name", p.name},
                     {"zero", p.zero},
                     {"serialize_impls", serialize_impls}});
}

}  // namespace

void NewTypeNoGenerics::emit(tokens::TokenStream& out) const {
  tokens::Token krate = enums::attrs::container::crate_ident(attrs.crate_name);
  tokens::TokenStream runtime = enums::attrs::container::crate_root_path(krate);
  PlainPieces pieces{std::move(krate),
                     std::move(runtime),
                     intermediate_ident(ident),
                     intermediate_module(ident),
                     ident,
                     printer::to_tokens(field.type)};
  tokens::TokenStream items;
  if (!attrs.deserialize_with) {
    write_plain_forwarding(items, pieces);
  } else {
    tokens::TokenStream serialize_impls;
    if (attrs.serialize_with) serialize_impls = plain_serialize_impls(pieces, *attrs.serialize_with);
    write_plain_function(items, pieces, *attrs.deserialize_with, serialize_impls);
  }
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_value::structs
