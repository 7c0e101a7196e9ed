/*
 * Reads the item a derive macro is given, from its attributes down to its fields or variants, and
 * fills a tree of syntax nodes. parse_derive_input drives the work; the other methods each read
 * one construct in source order from the shared cursor and leave it just behind what they took. A
 * mismatch throws through fail, so callers test no return values. The nodes point at tokens
 * instead of copying them, so the token stream must outlive the result.
 */
#include "platform/parser/stream_parser.hpp"

namespace zarvo::parser {

using syntax::Box;
using syntax::DataKind;
using syntax::DeriveInput;
using syntax::Field;
using syntax::Fields;
using syntax::FieldsKind;
using syntax::GenericParam;
using syntax::GenericParamKind;
using syntax::Generics;
using syntax::Variant;
using syntax::WhereClause;
using syntax::WherePredicate;
using syntax::WherePredicateKind;
using tokens::Delimiter;
using tokens::Token;

DeriveInput StreamParser::parse_derive_input() {
  DeriveInput input;
  input.attrs = parse_outer_attributes();
  input.vis = parse_visibility();
  if (peek_ident("struct")) {
    input.data.kind = DataKind::Struct;
  } else if (peek_ident("enum")) {
    input.data.kind = DataKind::Enum;
  } else if (peek_ident("union") && peek_plain_ident(1)) {
    // `union` is an ordinary identifier elsewhere, so it counts as the keyword only when a name
    // follows it.
    input.data.kind = DataKind::Union;
  } else {
    fail("expected `struct`, `enum` or `union`");
  }
  input.data.keyword = &bump();
  input.ident = &expect_plain_ident();
  input.generics = parse_generics();
  // The clause is stored inside generics, but generics.range was fixed before it was read and does
  // not cover it.
  input.generics.where_clause = parse_where_clause();
  syntax::Data& data = input.data;
  switch (data.kind) {
    case DataKind::Struct:
      // A tuple struct puts its where clause behind the parentheses, so one already read here
      // rules that form out. `struct P<T>(T) where T: Copy;` finds no clause at first, reads the
      // fields, then the clause, then the `;`.
      if (peek_group(Delimiter::Brace)) {
        data.fields = parse_named_fields();
      } else if (!input.generics.where_clause && peek_group(Delimiter::Parenthesis)) {
        data.fields = parse_unnamed_fields();
        input.generics.where_clause = parse_where_clause();
        data.semicolon = &expect_punct(';', "`;`");
      } else if (peek_punct(';')) {
        data.semicolon = &bump();
      } else {
        fail(input.generics.where_clause ? "expected `{` or `;`" : "expected `{`, `(` or `;`");
      }
      break;
    case DataKind::Enum:
      data.brace = &expect_group(Delimiter::Brace, "`{`");
      // Inside within, at_end() means the end of the braces, not of the item. A trailing comma
      // ends the loop at its condition, a missing one at the break.
      within(*data.brace, [&] {
        while (!at_end()) {
          data.variants.push_back(parse_variant());
          if (at_end()) break;
          expect_punct(',', "`,`");
        }
      });
      break;
    case DataKind::Union: data.fields = parse_named_fields(); break;
  }
  return input;
}

Generics StreamParser::parse_generics() {
  Generics generics;
  const Token* start = pos_;
  // Without a `<` the result keeps this empty range, which still marks where generics would stand.
  generics.range = since(start);
  if (!peek_punct('<')) return generics;
  bump();
  while (!peek_punct('>')) {
    // Checked by hand so that running out of tokens reports the missing `>` and not a missing
    // parameter.
    if (at_end()) fail("expected `>`");
    generics.params.push_back(parse_generic_param());
    if (!peek_punct(',')) break;
    bump();
  }
  expect_punct('>', "`,` or `>`");
  generics.range = since(start);
  return generics;
}

GenericParam StreamParser::parse_generic_param() {
  GenericParam param;
  const Token* start = pos_;
  param.attrs = parse_outer_attributes();
  const Token* name_start = pos_;
  if (peek_lifetime()) {
    param.kind = GenericParamKind::Lifetime;
    param.lifetime = parse_lifetime();
    param.ident = &param.lifetime.ident();
    param.name = param.lifetime.range;
    if (peek_op(":")) {
      param.colon = &bump();
      param.lifetime_bounds = parse_lifetime_bounds();
    }
  } else if (peek_ident("const")) {
    param.kind = GenericParamKind::Const;
    bump();
    // The name range leaves out attributes and the `const` keyword, hence the restart here.
    name_start = pos_;
    param.ident = &expect_plain_ident();
    param.name = since(name_start);
    // peek_op compares the whole joined operator, so the first half of a `::` is not taken for the
    // colon.
    if (!peek_op(":")) fail("expected `:`");
    param.colon = &bump();
    param.const_type = Box<syntax::Type>(parse_type(false));
    if (peek_op("=")) {
      param.eq = &bump();
      param.default_value = Box<syntax::Expr>(parse_const_argument());
    }
  } else if (peek_plain_ident()) {
    param.kind = GenericParamKind::Type;
    param.ident = &bump();
    param.name = since(name_start);
    if (peek_op(":")) {
      param.colon = &bump();
      // The bounds may be empty: `T: = u8` gives a colon, no bounds and a default type.
      param.bounds = parse_bounds();
    }
    if (peek_op("=")) {
      param.eq = &bump();
      param.default_type = Box<syntax::Type>(parse_type());
    }
  } else {
    fail("expected generic parameter");
  }
  param.range = since(start);
  return param;
}

std::optional<WhereClause> StreamParser::parse_where_clause() {
  if (!peek_ident("where")) return std::nullopt;
  WhereClause clause;
  const Token* start = pos_;
  bump();
  // Stops at whatever can follow the clause: the body, the semicolon or the end. A bare `where`
  // and a trailing comma both pass.
  while (!at_end() && !peek_group(Delimiter::Brace) && !peek_punct(';')) {
    clause.predicates.push_back(parse_where_predicate());
    if (!peek_punct(',')) break;
    bump();
  }
  clause.range = since(start);
  return clause;
}

WherePredicate StreamParser::parse_where_predicate() {
  WherePredicate predicate;
  const Token* start = pos_;
  // Lifetimes must be tested first, because parse_type would accept a leading lifetime as the
  // start of a bare trait object.
  if (peek_lifetime()) {
    predicate.kind = WherePredicateKind::Lifetime;
    predicate.lifetime = parse_lifetime();
    expect_op(":", "`:`");
    predicate.lifetime_bounds = parse_lifetime_bounds();
  } else {
    predicate.kind = WherePredicateKind::Type;
    // Taken before the type so that in `for<'a> &'a T: Trait` the binder belongs to the whole
    // predicate.
    predicate.binder = parse_binder();
    predicate.bounded_type = Box<syntax::Type>(parse_type());
    expect_op(":", "`:`");
    predicate.bounds = parse_bounds();
  }
  predicate.range = since(start);
  return predicate;
}

Fields StreamParser::parse_named_fields() {
  Fields fields;
  fields.kind = FieldsKind::Named;
  fields.group = &expect_group(Delimiter::Brace, "`{`");
  within(*fields.group, [&] {
    while (!at_end()) {
      fields.fields.push_back(parse_field(true));
      if (at_end()) break;
      expect_punct(',', "`,`");
    }
  });
  return fields;
}

Fields StreamParser::parse_unnamed_fields() {
  Fields fields;
  fields.kind = FieldsKind::Unnamed;
  fields.group = &expect_group(Delimiter::Parenthesis, "`(`");
  within(*fields.group, [&] {
    while (!at_end()) {
      fields.fields.push_back(parse_field(false));
      if (at_end()) break;
      expect_punct(',', "`,`");
    }
  });
  return fields;
}

Field StreamParser::parse_field(bool named) {
  Field field;
  const Token* start = pos_;
  field.attrs = parse_outer_attributes();
  field.vis = parse_visibility();
  // Tuple fields have neither name nor colon, so ident and colon stay unset for them.
  if (named) {
    field.ident = &expect_plain_ident();
    if (!peek_op(":")) fail("expected `:`");
    field.colon = &bump();
  }
  field.type = parse_type();
  field.range = since(start);
  return field;
}

// With neither braces nor parentheses the fields keep their default value, and a discriminant may
// follow any of the three forms, as in `A(u8) = 3`.
Variant StreamParser::parse_variant() {
  Variant variant;
  const Token* start = pos_;
  variant.attrs = parse_outer_attributes();
  variant.vis = parse_visibility();
  variant.ident = &expect_plain_ident();
  if (peek_group(Delimiter::Brace)) {
    variant.fields = parse_named_fields();
  } else if (peek_group(Delimiter::Parenthesis)) {
    variant.fields = parse_unnamed_fields();
  }
  if (peek_op("=")) {
    variant.eq = &bump();
    variant.discriminant = parse_expr();
  }
  variant.range = since(start);
  return variant;
}

}  // namespace zarvo::parser
