/*
 * Generates the conversion code for a newtype without generic parameters, with the intermediate
 * and its impls in a module and a re-export beside the struct. Two templates share the same
 * pieces: one forwards to the field type's intermediate, the other calls the deserialize_with
 * function and takes in the serialize_with impls if there are any. In both, the generated code
 * goes from Value to intermediate by try_from, which can fail, and from intermediate to struct by
 * from, which can't.
 */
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
  tokens::Token ir;
  // Both forms put their items in a module, so a name that gives no valid module name aborts
  // either one.
  tokens::Token module;
  const tokens::Token& ident;
  tokens::TokenStream field_type;
  tokens::Token zero = quote::literal("0");
};

// The module imports the whole parent, not only the struct: the field type
// is copied as written and may name anything declared beside the struct.
// The conversion back into a value is generic over the intermediate's
// parameter, so that it exists where the field type's intermediate converts
// instead of failing to compile where it does not.
void write_plain_forwarding(tokens::TokenStream& out, const PlainPieces& p) {
  // For struct Id(u64) this writes a module id_ir with IdIr<u64>, whose one field is the
  // intermediate of u64. That field is private, so code outside the module can't build or open an
  // IdIr directly. Explicit imports win over the glob import, so the short names FromValue and
  // Value mean the crate's items even if the parent module has others. TryFrom is imported because
  // Rust editions before 2021 lack it in the prelude. Each derived trait holds only where the type
  // argument and its intermediate have it.
  quote::quote_into(out,
                    "mod #MOD {"
                    "    use super::*;"
                    "    use #C::prelude::FromValue;"
                    "    use #C::Value;"
                    "    use std::convert::TryFrom;"
                    "    #[derive(Debug, Clone, Copy, Eq, PartialEq)]"
                    "    pub struct #IR<T: FromValue>(T::Intermediate);"
                    "    impl TryFrom<Value> for #IR<#FT> {"
                    "        type Error = <<#FT as FromValue>::Intermediate as TryFrom<Value>>::Error;"
                    "        fn try_from(value: Value) -> std::result::Result<Self, Self::Error> {"
                    "            <#FT as FromValue>::Intermediate::try_from(value).map(Self)"
                    "        }"
                    "    }"
                    "    impl From<#IR<#FT>> for #S {"
                    "        fn from(ir: #IR<#FT>) -> Self {"
                    "            Self(ir.#Z.into())"
                    "        }"
                    "    }"
                    "    impl<T: FromValue> From<#IR<T>> for Value"
                    "    where"
                    "        T::Intermediate: Into<Value>,"
                    "    {"
                    "        fn from(ir: #IR<T>) -> Self {"
                    "            ir.#Z.into()"
                    "        }"
                    "    }"
                    "}"
                    "pub use #MOD::#IR;"
                    "impl #C::prelude::FromValue for #S {"
                    "    type Intermediate = #IR<#FT>;"
                    "}",
                    {{"MOD", p.module}, {"C", p.krate}, {"IR", p.ir}, {"FT", p.field_type}, {"S", p.ident}, {"Z", p.zero}});
}

// With `serialize_with`: the intermediate and the struct itself into a value.
tokens::TokenStream plain_serialize_impls(const PlainPieces& p, const options::SpannedPath& serialize_with) {
  // Both impls hand the bare field to the same function, whose result has to be a Value. The crate
  // paths are written in full because the module these impls go into imports only its parent.
  return quote::quote(
      "impl From<#IR> for #C::Value {"
      "    fn from(x: #IR) -> Self {"
      "        #SW(x.#Z)"
      "    }"
      "}"
      "impl From<#S> for #C::Value {"
      "    fn from(x: #S) -> Self {"
      "        #SW(x.#Z)"
      "    }"
      "}",
      {{"IR", p.ir}, {"C", p.krate}, {"SW", serialize_with.path}, {"S", p.ident}, {"Z", p.zero}});
}

void write_plain_function(tokens::TokenStream& out, const PlainPieces& p, const options::SpannedPath& deserialize_with,
                          const tokens::TokenStream& serialize_impls) {
  // The intermediate takes no type argument here: for struct Id(u64) it is IdIr(pub u64), and the
  // field type needs no FromValue of its own. The function has to return a result of the bare
  // field type with FromValueError as its error; map(Self) then wraps the value. A plain function
  // name is found through the glob import, while a path that begins with self or super is read
  // from inside the module.
  quote::quote_into(out,
                    "mod #MOD {"
                    "    use super::*;"
                    "    pub struct #IR(pub #FT);"
                    "    impl std::convert::TryFrom<#C::Value> for #IR {"
                    "        type Error = #C::FromValueError;"
                    "        fn try_from(v: #C::Value) -> std::result::Result<Self, Self::Error> {"
                    "            #DW(v).map(Self)"
                    "        }"
                    "    }"
                    "    impl std::convert::From<#IR> for #S {"
                    "        fn from(x: #IR) -> #S {"
                    "            #S(x.#Z)"
                    "        }"
                    "    }"
                    "    #SI"
                    "}"
                    "pub use #MOD::#IR;"
                    "impl #C::prelude::FromValue for #S {"
                    "    type Intermediate = #IR;"
                    "}",
                    {{"MOD", p.module},
                     {"IR", p.ir},
                     {"FT", p.field_type},
                     {"C", p.krate},
                     {"DW", deserialize_with.path},
                     {"S", p.ident},
                     {"Z", p.zero},
                     {"SI", serialize_impls}});
}

}  // namespace

void NewTypeNoGenerics::emit(tokens::TokenStream& out) const {
  // The crate lookup and both names can abort, so they are settled here, before anything is
  // written. The order is that of the fields in PlainPieces.
  PlainPieces pieces{enums::attrs::container::crate_ident(attrs.crate_name), intermediate_ident(ident),
                     intermediate_module(ident), ident, printer::to_tokens(field.type)};
  tokens::TokenStream items;
  if (!attrs.deserialize_with) {
    // serialize_with is not looked at on this branch, which relies on the builder having refused
    // it without deserialize_with.
    write_plain_forwarding(items, pieces);
  } else {
    // Without serialize_with this stays empty, and the template gives neither the struct nor its
    // intermediate a conversion into a Value.
    tokens::TokenStream serialize_impls;
    if (attrs.serialize_with) serialize_impls = plain_serialize_impls(pieces, *attrs.serialize_with);
    write_plain_function(items, pieces, *attrs.deserialize_with, serialize_impls);
  }
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_value::structs
