// The enum's integer representation, taken from its own `repr` attribute:
// the generated conversion into a value casts through it, and the builder
// refuses the 128-bit types and suggests narrower ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/meta_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::from_value::enums::attrs::container {

class EnumRepr {
 public:
  enum Type : std::uint8_t { I8, U8, I16, U16, I32, U32, I64, U64, I128, U128, Isize, Usize };

  constexpr EnumRepr(Type type, tokens::Span span) : type_(type), span_(span) {}

  // The one whose type name is the identifier's text exactly, at the
  // identifier; a raw identifier never names one.
  static std::optional<EnumRepr> from_ident(const tokens::Token& ident);
  // `isize` at the call site (`EnumRepr::default`, a keyword in C++).
  static constexpr EnumRepr default_repr() { return {Isize, tokens::Span::call_site()}; }
  // The first bare single-identifier item that names an integer type; the
  // default when none does.
  static EnumRepr from_repr_items(const std::vector<syntax::NestedMeta>& items);

  constexpr Type type() const { return type_; }
  // The type name, such as "u8".
  std::string_view ident() const;
  // Where the type name was written, or the call site for the default.
  constexpr tokens::Span span() const { return span_; }
  constexpr bool is_128_bit() const { return type_ == I128 || type_ == U128; }

  // Appends the type name as one identifier at the call site: generated
  // code never points back at the attribute.
  void emit(tokens::TokenStream& out) const;

  // Spans take no part in a comparison.
  friend constexpr bool operator==(EnumRepr a, EnumRepr b) { return a.type_ == b.type_; }

 private:
  Type type_;
  tokens::Span span_;
};

// What a whole `repr` attribute says.
struct Repr {
  EnumRepr repr = EnumRepr::default_repr();

  static constexpr Repr default_repr() { return {}; }
  // Splits one list-form attribute's content into items and picks the type.
  // A list that does not split gives the parser's message, at its own place
  // or else at the whole item.
  static Result<Repr, meta::ReaderError> from_repr_attribute(const syntax::Meta& meta);
};

// The representation of an enum with these attributes, read from the first
// list-form `repr` attribute alone (later ones and the other forms are never
// looked at); the default without one.
Result<Repr, meta::ReaderError> read_repr(const std::vector<syntax::Attribute>& attrs);

}  // namespace zarvo::from_value::enums::attrs::container
