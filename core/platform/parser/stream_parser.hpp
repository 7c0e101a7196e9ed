// The parser's working state: a cursor over one level of the token tree,
// the nesting depth, and the grammar, split over the sources of this folder
// by concern (attributes, paths and types, expressions, items).
//
// A failed parse unwinds with `Failure`, which the entry points of
// parser.hpp catch; nothing else throws it and it never leaves the parser.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/keywords.hpp"
#include "platform/parse_error.hpp"
#include "platform/parser.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::parser {

struct Failure {
  syntax::ParseError error;
};

using keywords::is_keyword;
using keywords::is_path_segment_keyword;
using keywords::is_path_segment_word;

// Binding strength, weakest first, after the Rust reference.
enum class Precedence : int {
  Lowest,
  Assign,   // = += -= ... (right to left)
  Range,    // .. ..= (no chaining)
  Or,       // ||
  And,      // &&
  Compare,  // == != < > <= >= (no chaining)
  BitOr,    // |
  BitXor,   // ^
  BitAnd,   // &
  Shift,    // << >>
  Arith,    // + -
  Term,     // * / %
  Cast,     // as
  Prefix,
};

enum class PathStyle {
  Type,  // generic arguments after "<" or "::<", Fn(A) -> B sugar
  Expr,  // generic arguments only after "::<"
  Mod,   // no arguments; every keyword may be a segment (attribute paths)
};

class StreamParser {
 public:
  explicit StreamParser(const tokens::TokenStream& stream);

  // ---- cursor
  bool at_end() const { return pos_ == end_; }
  const tokens::Token* pos() const { return pos_; }
  // The token n places ahead, or null past the end of this level.
  const tokens::Token* peek(std::size_t n = 0) const;
  const tokens::Token& bump() { return *pos_++; }
  syntax::TokenRange since(const tokens::Token* start) const { return {start, pos_}; }

  bool peek_punct(char c, std::size_t n = 0) const;
  bool peek_ident(std::string_view text, std::size_t n = 0) const;
  bool peek_group(tokens::Delimiter d, std::size_t n = 0) const;
  // The tokens the lifetime n places ahead takes: two for an apostrophe
  // joined to an identifier, one for an invisible group that holds a
  // lifetime (as a `lifetime` fragment of a macro arrives); 0 for none.
  std::size_t lifetime_length(std::size_t n = 0) const;
  bool peek_lifetime(std::size_t n = 0) const { return lifetime_length(n) != 0; }
  // The longest operator that the punctuation from n places ahead spells
  // (joint marks chain, as the compiler's lexer joins them), or "".
  std::string_view operator_at(std::size_t n = 0) const;
  bool peek_op(std::string_view op, std::size_t n = 0) const { return operator_at(n) == op; }
  // "::" followed by "<".
  bool peek_turbofish() const;
  // An identifier that may name something: not a keyword, unless raw.
  bool peek_plain_ident(std::size_t n = 0) const;

  // Consumes what is named, or fails with "expected <what>".
  const tokens::Token& expect_punct(char c, std::string_view what);
  void expect_op(std::string_view op, std::string_view what);
  const tokens::Token& expect_ident(std::string_view text, std::string_view what);
  const tokens::Token& expect_plain_ident();
  const tokens::Token& expect_group(tokens::Delimiter d, std::string_view what);
  bool eat_op(std::string_view op);
  bool eat_ident(std::string_view text);
  void expect_end();

  [[noreturn]] void fail(std::string message) const;
  [[noreturn]] void fail_at(const tokens::Token& token, std::string message) const;

  // Runs `body` over the tokens of `group`, which it must take to the end.
  template <class Body>
  auto within(const tokens::Token& group, Body&& body) -> decltype(body());

  // One level deeper; refused past max_nesting.
  class Nest {
   public:
    explicit Nest(StreamParser& parser);
    ~Nest() { --parser_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    StreamParser& parser_;
  };
  std::size_t depth() const { return depth_; }

  // ---- attributes and visibility (attrs.cpp)
  std::vector<syntax::Attribute> parse_outer_attributes();
  syntax::Attribute parse_attribute();
  syntax::Meta parse_meta();
  std::vector<syntax::NestedMeta> parse_nested_meta_items();
  syntax::NestedMeta parse_nested_meta_item();
  syntax::Visibility parse_visibility();

  // ---- paths, types and bounds (types.cpp)
  syntax::Path parse_path(PathStyle style);
  void parse_path_segments(syntax::Path& path, PathStyle style);
  syntax::PathArguments parse_angle_bracketed(bool turbofish);
  syntax::GenericArgument parse_generic_argument();
  syntax::Type parse_type(bool allow_plus = true);
  syntax::Lifetime parse_lifetime();
  std::optional<syntax::BoundLifetimes> parse_binder();
  syntax::TypeParamBound parse_bound();
  bool peek_bound_start(std::size_t n = 0) const;
  // Bounds joined by "+", a trailing "+" allowed; none when nothing that
  // starts a bound follows.
  std::vector<syntax::TypeParamBound> parse_bounds();
  std::vector<syntax::Lifetime> parse_lifetime_bounds();

  // ---- expressions (exprs.cpp)
  syntax::Expr parse_expr(bool no_struct = false);
  // A const parameter's default or a const generic argument: a literal, a
  // negated literal, a block, an identifier, or an invisible group.
  syntax::Expr parse_const_argument();

  // ---- items (items.cpp)
  syntax::DeriveInput parse_derive_input();
  syntax::GenericParam parse_generic_param();
  syntax::Generics parse_generics();
  std::optional<syntax::WhereClause> parse_where_clause();
  syntax::Fields parse_named_fields();
  syntax::Fields parse_unnamed_fields();
  syntax::Variant parse_variant();

 private:
  using Prec = Precedence;
  struct Infix;

  // Types.
  syntax::Type parse_type_inner(bool allow_plus);
  syntax::Type parse_qualified_path_type();
  syntax::Type parse_bare_fn(std::optional<syntax::BoundLifetimes> binder, const tokens::Token* start);
  syntax::Type parse_paren_type(bool allow_plus);
  syntax::Type finish_bare_trait_object(syntax::TypeParamBound first, const tokens::Token* start,
                                        bool allow_plus);
  syntax::TypeParamBound parse_trait_bound();
  syntax::QSelf parse_qself(syntax::Path& path);

  // Expressions.
  syntax::Expr parse_expr_bp(Prec min, bool no_struct);
  syntax::Expr parse_unary(bool no_struct);
  syntax::Expr parse_postfix(syntax::Expr base);
  syntax::Expr parse_atom(bool no_struct);
  syntax::Expr parse_path_expr(bool no_struct);
  syntax::Expr parse_paren_expr();
  syntax::Expr parse_array_expr();
  syntax::Expr parse_if();
  syntax::Expr parse_closure(const tokens::Token* start);
  syntax::Expr parse_labelled(const tokens::Token* start);
  std::vector<syntax::Expr> parse_expr_list(const tokens::Token& group);
  std::optional<Infix> peek_infix() const;
  bool peek_expr_start(bool no_struct) const;
  void skip_pattern_until_eq();
  void skip_pattern_until_in();

  // Attributes.
  void parse_nested_meta_rest(syntax::NestedMeta& item);

  // Items.
  syntax::Field parse_field(bool named);
  syntax::WherePredicate parse_where_predicate();

  const tokens::Token* pos_;
  const tokens::Token* end_;
  tokens::Span end_span_;  // where running out of tokens is reported
  std::size_t depth_ = 0;
};

template <class Body>
auto StreamParser::within(const tokens::Token& group, Body&& body) -> decltype(body()) {
  Nest nest(*this);
  const tokens::Token* saved_pos = pos_;
  const tokens::Token* saved_end = end_;
  tokens::Span saved_end_span = end_span_;
  pos_ = group.stream.data();
  end_ = pos_ + group.stream.size();
  end_span_ = tokens::Span::at(group.close);
  auto restore = [&] {
    pos_ = saved_pos;
    end_ = saved_end;
    end_span_ = saved_end_span;
  };
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    expect_end();
    restore();
  } else {
    auto result = body();
    expect_end();
    restore();
    return result;
  }
}

// Runs one parse over a whole stream and turns a failure into its error.
template <class T, class Body>
ParseResult<T> run_parse(const tokens::TokenStream& stream, Body&& body) {
  StreamParser parser(stream);
  try {
    T result = body(parser);
    parser.expect_end();
    return result;
  } catch (Failure& failure) {
    return std::move(failure.error);
  }
}

}  // namespace zarvo::parser
