// Parsing of token streams into the syntax tree of syntax.hpp.
//
// Every parse takes the whole stream: tokens left over are an error. The
// tree refers into the stream given (see syntax.hpp), so the stream must
// outlive it.
//
// Errors say what was expected ("expected identifier", "expected `,`",
// "expected type", "expected expression", "unexpected token", ...) and stand
// at the offending token. When a group's tokens run out they stand at the
// group's closing delimiter; when the stream given runs out, at its last
// token, or at the call site for an empty stream. Nesting deeper than
// `max_nesting` (types, expressions, paths, bounds, groups, attributes) is
// refused with "nesting too deep" at the token where the limit is passed.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/parse_error.hpp"
#include "platform/result.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::parser {

inline constexpr std::size_t max_nesting = 256;

template <class T>
using ParseResult = Result<T, syntax::ParseError>;

// One struct, enum or union definition with its outer attributes.
ParseResult<syntax::DeriveInput> parse_derive_input(const tokens::TokenStream& stream);

// Generic-parameter declarations as they stand between an item's angle
// brackets, separated by commas, a trailing comma allowed; none for an empty
// stream.
ParseResult<std::vector<syntax::GenericParam>> parse_generic_param_list(const tokens::TokenStream& stream);

// One path, in type style: generic arguments with or without "::".
ParseResult<syntax::Path> parse_path(const tokens::TokenStream& stream);

ParseResult<syntax::Type> parse_type(const tokens::TokenStream& stream);
ParseResult<syntax::Expr> parse_expr(const tokens::TokenStream& stream);

// The items of an attribute's list, separated by commas, a trailing comma
// allowed. An item is a literal, or a key: a path (identifiers and keywords,
// an optional leading "::") alone, followed by "=" and an expression, or
// followed by a delimited group. `true` or `false` followed by "=" is a key.
// Anything else is "expected identifier or literal".
ParseResult<std::vector<syntax::NestedMeta>> parse_nested_meta_list(const tokens::TokenStream& stream);

// Outer attributes, one after the other, and nothing else.
ParseResult<std::vector<syntax::Attribute>> parse_attributes(const tokens::TokenStream& stream);

}  // namespace zarvo::parser
