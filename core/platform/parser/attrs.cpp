/*
 * Parses outer attributes, the items of an attribute's argument list, and visibility markers. An
 * attribute goes from parse_attribute to parse_meta, which keeps a delimited argument group as an
 * unread token; parse_nested_meta_items reads contents of that kind item by item. within()
 * confines a parse to one group's tokens, and it is also how the invisible groups of macro
 * fragments are entered. The nodes point at the tokens they were read from.
 */
#include "platform/parser/stream_parser.hpp"

namespace zarvo::parser {

using syntax::Attribute;
using syntax::Meta;
using syntax::MetaForm;
using syntax::NestedMeta;
using syntax::NestedMetaKind;
using syntax::Visibility;
using syntax::VisibilityKind;
using tokens::Delimiter;
using tokens::Token;

// Both the `#` and the bracket after it are checked before anything is taken, so a `#` that opens
// no outer attribute is left to the caller, and no attribute at all gives an empty list.
std::vector<Attribute> StreamParser::parse_outer_attributes() {
  std::vector<Attribute> attrs;
  while (peek_punct('#') && peek_group(Delimiter::Bracket, 1)) attrs.push_back(parse_attribute());
  return attrs;
}

Attribute StreamParser::parse_attribute() {
  Nest nest(*this);
  Attribute attr;
  const Token* start = pos_;
  attr.pound = &expect_punct('#', "`#`");
  attr.bracket = &expect_group(Delimiter::Bracket, "`[`");
  attr.range = since(start);
  const Token& bracket = *attr.bracket;
  attr.meta = within(bracket, [&] {
    // A `meta` fragment of a macro arrives as one invisible group.
    if (bracket.stream.size() == 1 && bracket.stream.front().is_group(Delimiter::None)) {
      const Token& group = bump();
      return within(group, [&] { return parse_meta(); });
    }
    return parse_meta();
  });
  return attr;
}

Meta StreamParser::parse_meta() {
  Nest nest(*this);
  Meta meta;
  const Token* start = pos_;
  meta.path = parse_path(PathStyle::Mod);
  // A path with neither a group nor "=" after it leaves form at its default: `derive(Debug)`
  // becomes a List, `doc = "x"` a NameValue, and for `test` the path is all there is.
  if (peek_group(Delimiter::Parenthesis) || peek_group(Delimiter::Bracket) || peek_group(Delimiter::Brace)) {
    meta.form = MetaForm::List;
    meta.group = &bump();
  } else if (peek_op("=")) {
    meta.form = MetaForm::NameValue;
    meta.eq = &bump();
    meta.value = syntax::Box<syntax::Expr>(parse_expr());
  }
  meta.range = since(start);
  return meta;
}

std::vector<NestedMeta> StreamParser::parse_nested_meta_items() {
  std::vector<NestedMeta> items;
  while (!at_end()) {
    items.push_back(parse_nested_meta_item());
    if (at_end()) break;
    expect_punct(',', "`,`");
  }
  return items;
}

NestedMeta StreamParser::parse_nested_meta_item() {
  Nest nest(*this);
  NestedMeta item;
  const Token* start = pos_;
  if (at_end()) fail("expected identifier or literal");
  const Token& first = *pos_;
  bool boolean = first.is_ident("true") || first.is_ident("false");
  if (first.is_group(Delimiter::None) && !first.stream.empty()) {
    // A macro fragment: a whole item (`meta`, `literal`, or an `expr` such
    // as `key = "x"`), or the key of one (`path`, `ident`).
    bump();
    item = within(first, [&] { return parse_nested_meta_item(); });
    // Only a bare key can go on outside its group, as `$key = 1` does; an inner item that already
    // has its value or list is complete.
    if (item.kind == NestedMetaKind::Path) parse_nested_meta_rest(item);
  } else if (first.is_literal() || (boolean && !peek_op("=", 1))) {
    item.kind = NestedMetaKind::Lit;
    item.literal = &bump();
  } else if (first.is_ident() || (peek_op("::") && peek(2) != nullptr && peek(2)->is_ident())) {
    // A leading `::` is two punctuation tokens, hence the look at the third token for the name.
    // `true = 1` also comes here, as the test above takes a boolean for a literal only when no "="
    // follows.
    item.path = parse_path(PathStyle::Mod);
    item.kind = NestedMetaKind::Path;
    parse_nested_meta_rest(item);
  } else {
    fail_at(first, "expected identifier or literal");
  }
  item.range = since(start);
  return item;
}

// After an item's key: a delimited group, or "=" and a value, or nothing.
void StreamParser::parse_nested_meta_rest(NestedMeta& item) {
  if (peek_group(Delimiter::Parenthesis) || peek_group(Delimiter::Bracket) || peek_group(Delimiter::Brace)) {
    item.kind = NestedMetaKind::List;
    item.group = &bump();
  } else if (peek_op("=")) {
    item.kind = NestedMetaKind::NameValue;
    item.eq = &bump();
    item.value = syntax::Box<syntax::Expr>(parse_expr());
  }
}

Visibility StreamParser::parse_visibility() {
  Visibility vis;
  const Token* start = pos_;
  // An empty range at the current position, kept when no visibility is found and no token is
  // taken.
  vis.range = {pos_, pos_};
  if (const Token* group = peek(); group != nullptr && group->is_group(Delimiter::None)) {
    // A `vis` fragment of a macro arrives as an invisible group, empty when
    // no visibility was given.
    if (group->stream.empty()) {
      bump();
      vis.range = since(start);
    } else if (group->stream.front().is_ident("pub")) {
      bump();
      // The inner call starts at `pub`, so this recursion goes no deeper than one level. A group
      // that starts with anything else is left in place for what follows.
      vis = within(*group, [&] { return parse_visibility(); });
      vis.range = since(start);
    }
    return vis;
  }
  if (!eat_ident("pub")) return vis;
  vis.kind = VisibilityKind::Public;
  if (const Token* group = peek(); group != nullptr && group->is_group(Delimiter::Parenthesis)) {
    // pub(crate), pub(self), pub(super), pub(in path); any other parentheses
    // belong to what follows, as the tuple type in `pub (A, B)`.
    const tokens::TokenStream& inner = group->stream;
    bool lone =
        inner.size() == 1 && inner.front().is_ident() && keywords::is_module_path_keyword(inner.front().text);
    bool in_path = inner.size() >= 2 && inner.front().is_ident("in");
    if (lone || in_path) {
      bump();
      vis.kind = VisibilityKind::Restricted;
      vis.group = group;
      within(*group, [&] {
        if (in_path) vis.in_token = &bump();
        vis.path = parse_path(PathStyle::Mod);
      });
    }
  }
  vis.range = since(start);
  return vis;
}

}  // namespace zarvo::parser
