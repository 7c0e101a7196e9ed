/*
 * Parses Rust expressions into Expr nodes by precedence climbing. parse_expr_bp reads a left
 * operand through parse_unary, which relies on parse_atom and parse_postfix, and then folds in
 * each infix operator that peek_infix finds at or above the minimum level. Block bodies, macro
 * arguments and struct fields stay unread behind their group's token, and patterns are skipped.
 * no_struct travels down through the operands of a condition so that its `{` opens the body, not a
 * struct literal. Nest limits recursion, and counters limit the two loops that deepen the tree
 * without recursing.
 */
#include "platform/parser/stream_parser.hpp"

namespace zarvo::parser {

using syntax::BinaryOp;
using syntax::Box;
using syntax::Expr;
using syntax::ExprKind;
using syntax::UnaryOp;
using tokens::Delimiter;
using tokens::Token;

struct StreamParser::Infix {
  enum class Form { Binary, Assign, Cast, Range };
  Form form;
  Prec prec;
  // Meaningful for the Binary form and compound assignments; a cast, a range and plain "=" carry
  // BinaryOp::Add as a filler.
  BinaryOp op;
  std::size_t length;  // tokens
};

namespace {

using Prec = Precedence;

struct InfixOperator {
  std::string_view text;
  BinaryOp op;
  Prec prec;
  bool assign;
};

constexpr InfixOperator infix_operator_table[] = {
    {"=", BinaryOp::Add, Prec::Assign, true},
    {"+=", BinaryOp::AddAssign, Prec::Assign, true},
    {"-=", BinaryOp::SubAssign, Prec::Assign, true},
    {"*=", BinaryOp::MulAssign, Prec::Assign, true},
    {"/=", BinaryOp::DivAssign, Prec::Assign, true},
    {"%=", BinaryOp::RemAssign, Prec::Assign, true},
    {"^=", BinaryOp::BitXorAssign, Prec::Assign, true},
    {"&=", BinaryOp::BitAndAssign, Prec::Assign, true},
    {"|=", BinaryOp::BitOrAssign, Prec::Assign, true},
    {"<<=", BinaryOp::ShlAssign, Prec::Assign, true},
    {">>=", BinaryOp::ShrAssign, Prec::Assign, true},
    {"||", BinaryOp::Or, Prec::Or, false},
    {"&&", BinaryOp::And, Prec::And, false},
    {"==", BinaryOp::Eq, Prec::Compare, false},
    {"!=", BinaryOp::Ne, Prec::Compare, false},
    {"<", BinaryOp::Lt, Prec::Compare, false},
    {"<=", BinaryOp::Le, Prec::Compare, false},
    {">", BinaryOp::Gt, Prec::Compare, false},
    {">=", BinaryOp::Ge, Prec::Compare, false},
    {"|", BinaryOp::BitOr, Prec::BitOr, false},
    {"^", BinaryOp::BitXor, Prec::BitXor, false},
    {"&", BinaryOp::BitAnd, Prec::BitAnd, false},
    {"<<", BinaryOp::Shl, Prec::Shift, false},
    {">>", BinaryOp::Shr, Prec::Shift, false},
    {"+", BinaryOp::Add, Prec::Arith, false},
    {"-", BinaryOp::Sub, Prec::Arith, false},
    {"*", BinaryOp::Mul, Prec::Term, false},
    {"/", BinaryOp::Div, Prec::Term, false},
    {"%", BinaryOp::Rem, Prec::Term, false},
};

// Keywords that begin an expression.
bool is_expression_keyword(std::string_view text) {
  if (is_path_segment_keyword(text)) return true;
  for (std::string_view k :
       {"true", "false", "if", "match", "while", "for", "loop", "unsafe", "const", "async", "try", "move",
        "static", "return", "break", "continue", "yield", "let", "_"}) {
    if (text == k) return true;
  }
  return false;
}

// Only plain decimal digits name a tuple field, so `0x1` and `1u8` are refused. Refusing empty
// text matters for `x.0.`, where the literal `0.` has nothing after its dot.
bool is_tuple_index(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// Looks without consuming. The length comes from the text because each mark is a token of its own:
// `<<=` spans three. An operator with no row in the table, such as `=>`, gives nothing and so ends
// the expression.
std::optional<StreamParser::Infix> StreamParser::peek_infix() const {
  if (peek_ident("as")) return Infix{Infix::Form::Cast, Prec::Cast, BinaryOp::Add, 1};
  std::string_view text = operator_at();
  if (text.empty()) return std::nullopt;
  if (text == ".." || text == "..=")
    return Infix{Infix::Form::Range, Prec::Range, BinaryOp::Add, text.size()};
  for (const InfixOperator& entry : infix_operator_table) {
    if (entry.text != text) continue;
    Infix::Form form = entry.assign ? Infix::Form::Assign : Infix::Form::Binary;
    return Infix{form, entry.prec, entry.op, text.size()};
  }
  return std::nullopt;
}

// Tells whether an optional operand follows, as after `..`, `return` or `break`. With no_struct a
// brace doesn't count: in `for i in 0.. {` the brace is the loop's body and the range has no end.
bool StreamParser::peek_expr_start(bool no_struct) const {
  const Token* t = peek();
  if (t == nullptr) return false;
  switch (t->kind) {
    case tokens::Kind::Literal: return true;
    case tokens::Kind::Group: return !t->is_group(Delimiter::Brace) || !no_struct;
    case tokens::Kind::Ident: return !is_keyword(t->text) || is_expression_keyword(t->text);
    case tokens::Kind::Punct: break;
  }
  if (peek_lifetime()) return true;
  std::string_view op = operator_at();
  for (std::string_view start : {"-", "!", "*", "&", "&&", "|", "||", "<", "..", "..=", "::", "#"}) {
    if (op == start) return true;
  }
  return false;
}

Expr StreamParser::parse_expr(bool no_struct) { return parse_expr_bp(Prec::Lowest, no_struct); }

// A lower min takes in more operators. In `a - b - c` the right operand of the first `-` is parsed
// one level above Arith, stops at the second `-`, and this loop then folds that in as (a - b) - c.
Expr StreamParser::parse_expr_bp(Prec min, bool no_struct) {
  Nest nest(*this);
  const Token* start = pos_;
  Expr lhs;
  if (peek_op("..") || peek_op("..=")) {
    // A range without a start: ..end, ..=end, or .. alone.
    lhs.kind = ExprKind::Range;
    lhs.inclusive = peek_op("..=");
    lhs.op = {pos_, pos_ + (lhs.inclusive ? 3 : 2)};
    pos_ = lhs.op.end;
    // `..=` needs an end, so its operand is parsed without looking ahead and fails there when
    // missing; `..` takes one only when one starts.
    if (lhs.inclusive || peek_expr_start(no_struct)) {
      lhs.operands.push_back(parse_expr_bp(Prec::Or, no_struct));
      lhs.has_end = true;
    }
    lhs.range = since(start);
    // Raises the bar so that no operator below Prefix takes the finished range as its left
    // operand.
    min = Prec::Prefix;
  } else {
    lhs = parse_unary(no_struct);
  }
  // Each pass puts the old lhs one level deeper in the tree without recursing, so Nest doesn't see
  // it. The count holds the tree to the limit, since destroying it does recurse: with depth_ at 1,
  // the 256th operator fails.
  std::size_t chained = 0;
  bool compared = false;
  while (auto infix = peek_infix()) {
    if (infix->prec < min) break;
    // The right operand of a comparison stops before the next one, so `a < b < c` comes back here
    // with compared set. In `a == b && c == d` the `&&` clears it.
    if (infix->prec == Prec::Compare && compared) fail("comparison operators cannot be chained");
    if (depth_ + ++chained > max_nesting) fail("nesting too deep");
    Expr node;
    node.op = {pos_, pos_ + infix->length};
    pos_ = node.op.end;
    node.operands.push_back(std::move(lhs));
    switch (infix->form) {
      case Infix::Form::Cast:
        node.kind = ExprKind::Cast;
        node.type = Box<syntax::Type>(parse_type(false));
        break;
      case Infix::Form::Range:
        node.kind = ExprKind::Range;
        node.inclusive = node.op.size() == 3;
        node.has_start = true;
        if (node.inclusive || peek_expr_start(no_struct)) {
          node.operands.push_back(parse_expr_bp(Prec::Or, no_struct));
          node.has_end = true;
        }
        min = Prec::Prefix;
        break;
      case Infix::Form::Assign:
        // `=` is one token and gives Assign; `+=` is two and gives Binary with AddAssign.
        node.kind = node.op.size() == 1 ? ExprKind::Assign : ExprKind::Binary;
        node.binary_op = infix->op;
        // The same level again, not one above, makes `a = b = c` group as a = (b = c).
        node.operands.push_back(parse_expr_bp(Prec::Assign, no_struct));
        break;
      case Infix::Form::Binary:
        node.kind = ExprKind::Binary;
        node.binary_op = infix->op;
        node.operands.push_back(
            parse_expr_bp(static_cast<Prec>(static_cast<int>(infix->prec) + 1), no_struct));
        compared = infix->prec == Prec::Compare;
        break;
    }
    node.range = since(start);
    lhs = std::move(node);
  }
  return lhs;
}

// Postfix forms bind tighter than prefix ones, because an operator here wraps whatever
// parse_postfix returned: `-x.y` negates the field.
Expr StreamParser::parse_unary(bool no_struct) {
  const Token* start = pos_;
  bool attributed = peek_punct('#') && peek_group(Delimiter::Bracket, 1);
  // Attributes on an expression are read past and not stored; the node's range, which starts
  // before them, still covers them.
  if (attributed) parse_outer_attributes();
  std::string_view op = operator_at();
  Expr node;
  if (op == "-" || op == "!" || op == "*") {
    Nest nest(*this);
    node.kind = ExprKind::Unary;
    node.unary_op = op == "-" ? UnaryOp::Neg : op == "!" ? UnaryOp::Not : UnaryOp::Deref;
    node.op = syntax::TokenRange::of(bump());
    node.operands.push_back(parse_unary(no_struct));
  } else if (peek_punct('&')) {
    // One "&" at a time: "&&x" is a reference to a reference.
    Nest nest(*this);
    node.op = syntax::TokenRange::of(bump());
    // `raw` is also an ordinary name: `&raw` borrows a variable, and only `&raw const` or `&raw
    // mut` makes a raw address.
    if (peek_ident("raw") && (peek_ident("const", 1) || peek_ident("mut", 1))) {
      node.kind = ExprKind::RawAddr;
      bump();
      node.mutability = &bump();
    } else {
      node.kind = ExprKind::Reference;
      if (peek_ident("mut")) node.mutability = &bump();
    }
    node.operands.push_back(parse_unary(no_struct));
  } else {
    node = parse_postfix(parse_atom(no_struct));
  }
  node.range = since(start);
  return node;
}

// Wraps base once for each suffix, with the previous node as operand 0: `a.b(c)?` becomes a
// MethodCall and then a Try around it. The ranges all begin where the innermost base does.
Expr StreamParser::parse_postfix(Expr base) {
  const Token* start = base.range.begin;
  std::size_t chained = 0;
  while (true) {
    Expr node;
    if (peek_punct('?')) {
      node.kind = ExprKind::Try;
      node.operands.push_back(std::move(base));
      bump();
    } else if (peek_op(".")) {
      const Token* member = peek(1);
      if (member == nullptr) {
        bump();
        fail("expected identifier");
      }
      if (member->is_ident("await")) {
        node.kind = ExprKind::Await;
        node.operands.push_back(std::move(base));
        pos_ += 2;
      } else if (member->is_ident() && !is_keyword(member->text)) {
        pos_ += 2;
        node.member = member;
        node.operands.push_back(std::move(base));
        if (peek_turbofish()) node.turbofish = Box<syntax::PathArguments>(parse_angle_bracketed(true));
        if (peek_group(Delimiter::Parenthesis)) {
          node.kind = ExprKind::MethodCall;
          node.token = &bump();
          for (Expr& arg : parse_expr_list(*node.token)) node.operands.push_back(std::move(arg));
        } else if (node.turbofish) {
          fail("expected `(`");
        } else {
          node.kind = ExprKind::Field;
        }
      } else if (member->is_literal() && is_tuple_index(member->text)) {
        pos_ += 2;
        node.kind = ExprKind::Field;
        node.member = member;
        node.operands.push_back(std::move(base));
      } else if (member->is_literal()) {
        // x.0.1 arrives with the float literal 0.1: two tuple fields.
        std::string_view text = member->text;
        // For the literal `0.1` dot is 1 and the halves are `0` and `1`. Both Field nodes keep
        // this one token as member, so which half is meant depends on whether the node is the
        // inner or the outer one.
        std::size_t dot = text.find('.');
        if (dot == std::string_view::npos || !is_tuple_index(text.substr(0, dot)) ||
            !is_tuple_index(text.substr(dot + 1))) {
          fail_at(*member, "expected identifier");
        }
        pos_ += 2;
        Expr inner;
        inner.kind = ExprKind::Field;
        inner.member = member;
        inner.operands.push_back(std::move(base));
        inner.range = since(start);
        node.kind = ExprKind::Field;
        node.member = member;
        node.operands.push_back(std::move(inner));
      } else {
        fail_at(*member, "expected identifier");
      }
    } else if (peek_group(Delimiter::Parenthesis)) {
      node.kind = ExprKind::Call;
      node.operands.push_back(std::move(base));
      node.token = &bump();
      for (Expr& arg : parse_expr_list(*node.token)) node.operands.push_back(std::move(arg));
    } else if (peek_group(Delimiter::Bracket)) {
      node.kind = ExprKind::Index;
      node.operands.push_back(std::move(base));
      node.token = &bump();
      node.operands.push_back(within(*node.token, [&] { return parse_expr(); }));
    } else {
      return base;
    }
    if (depth_ + ++chained > max_nesting) fail("nesting too deep");
    node.range = since(start);
    base = std::move(node);
  }
}

std::vector<Expr> StreamParser::parse_expr_list(const Token& group) {
  return within(group, [&] {
    std::vector<Expr> items;
    while (!at_end()) {
      items.push_back(parse_expr());
      if (at_end()) break;
      expect_punct(',', "`,`");
    }
    return items;
  });
}

// Decides by token kind and then, for identifiers, by word. The order of the word tests matters:
// `for`, `const` and `async` are tried as a loop or block first and only then as the start of a
// closure.
Expr StreamParser::parse_atom(bool no_struct) {
  const Token* start = pos_;
  const Token* t = peek();
  if (t == nullptr) fail("expected expression");
  Expr e;
  auto done = [&](ExprKind kind) {
    e.kind = kind;
    e.range = since(start);
    return std::move(e);
  };
  // Steps over the given number of keywords, then keeps the braced body as an unread token. Zero
  // is passed when the head has already been consumed.
  auto block_after = [&](std::size_t keywords, ExprKind kind) {
    pos_ += keywords;
    e.token = &expect_group(Delimiter::Brace, "`{`");
    return done(kind);
  };
  switch (t->kind) {
    case tokens::Kind::Literal: e.token = &bump(); return done(ExprKind::Lit);
    case tokens::Kind::Group:
      switch (t->delimiter) {
        case Delimiter::None:
          if (peek_lifetime() && peek_op(":", 1)) return parse_labelled(start);
          e.token = &bump();
          // The fragment stays a node of its own, which keeps its grouping: with `1 + 2` for `$a`,
          // `$a * 2` multiplies the whole sum.
          e.operands.push_back(within(*t, [&] { return parse_expr(); }));
          return done(ExprKind::Group);
        case Delimiter::Parenthesis: return parse_paren_expr();
        case Delimiter::Bracket: return parse_array_expr();
        case Delimiter::Brace: e.token = &bump(); return done(ExprKind::Block);
      }
      break;
    case tokens::Kind::Punct:
      if (peek_lifetime()) {
        if (peek_op(":", lifetime_length())) return parse_labelled(start);
        fail("expected expression");
      }
      if (t->is_punct('|')) return parse_closure(start);
      if (t->is_punct('<')) {
        e.qself = parse_qself(e.path);
        expect_op("::", "`::`");
        parse_path_segments(e.path, PathStyle::Expr);
        e.path.range = since(start);
        return done(ExprKind::Path);
      }
      if (peek_op("::")) return parse_path_expr(no_struct);
      fail("expected expression");
    case tokens::Kind::Ident: break;
  }
  std::string_view word = t->text;
  if (word == "true" || word == "false") {
    e.token = &bump();
    return done(ExprKind::Lit);
  }
  if (word == "_") {
    e.token = &bump();
    return done(ExprKind::Infer);
  }
  if (word == "if") return parse_if();
  if (word == "match") {
    bump();
    // no_struct is set so that in `match x { ... }` the brace isn't read as the fields of a struct
    // named x, which would leave the match without its block.
    e.operands.push_back(parse_expr(true));
    return block_after(0, ExprKind::Match);
  }
  if (word == "while") {
    bump();
    e.operands.push_back(parse_expr(true));
    return block_after(0, ExprKind::While);
  }
  // `for<` opens a closure's binder, as in `for<'a> |x| ...`, and goes on to the closure test
  // below.
  if (word == "for" && !peek_punct('<', 1)) {
    bump();
    skip_pattern_until_in();
    expect_ident("in", "`in`");
    e.operands.push_back(parse_expr(true));
    return block_after(0, ExprKind::ForLoop);
  }
  if (word == "loop") return block_after(1, ExprKind::Loop);
  if (word == "unsafe") return block_after(1, ExprKind::Unsafe);
  if (word == "try" && peek_group(Delimiter::Brace, 1)) return block_after(1, ExprKind::TryBlock);
  if (word == "const" && peek_group(Delimiter::Brace, 1)) return block_after(1, ExprKind::Const);
  if (word == "async" && peek_group(Delimiter::Brace, 1)) return block_after(1, ExprKind::Async);
  if (word == "async" && peek_ident("move", 1) && peek_group(Delimiter::Brace, 2)) {
    return block_after(2, ExprKind::Async);
  }
  // `async` names something in the edition that does not reserve it.
  bool async_closure = word == "async" && (peek_ident("move", 1) || peek_punct('|', 1));
  if (word == "for" || async_closure || word == "move" || word == "static" || word == "const") {
    return parse_closure(start);
  }
  if (word == "return" || word == "yield" || word == "break" || word == "continue") {
    bump();
    if ((word == "break" || word == "continue") && peek_lifetime()) parse_lifetime();
    if (word != "continue" && peek_expr_start(no_struct)) e.operands.push_back(parse_expr(no_struct));
    return done(word == "return"  ? ExprKind::Return
                : word == "yield" ? ExprKind::Yield
                : word == "break" ? ExprKind::Break
                                  : ExprKind::Continue);
  }
  if (word == "let") {
    bump();
    skip_pattern_until_eq();
    expect_op("=", "`=`");
    // The scrutinee binds tighter than && and ||, which chain lets.
    e.operands.push_back(parse_expr_bp(Prec::Compare, no_struct));
    return done(ExprKind::Let);
  }
  if (is_path_segment_word(word)) {
    return parse_path_expr(no_struct);
  }
  fail("expected expression");
}

Expr StreamParser::parse_path_expr(bool no_struct) {
  const Token* start = pos_;
  Expr e;
  e.path = parse_path(PathStyle::Expr);
  const Token* after = peek(1);
  if (peek_op("!") && after != nullptr && after->is_group() && !after->is_group(Delimiter::None)) {
    bump();
    e.kind = ExprKind::Macro;
    e.token = &bump();
  } else if (!no_struct && peek_group(Delimiter::Brace)) {
    e.kind = ExprKind::Struct;
    e.token = &bump();
  } else {
    e.kind = ExprKind::Path;
  }
  e.range = since(start);
  return e;
}

Expr StreamParser::parse_paren_expr() {
  const Token* start = pos_;
  const Token& group = bump();
  Expr e;
  e.token = &group;
  // Tells `(a)`, a Paren, from `(a,)`, a Tuple of one; `()` is a Tuple without operands.
  bool trailing_comma = false;
  within(group, [&] {
    while (!at_end()) {
      e.operands.push_back(parse_expr());
      trailing_comma = false;
      if (at_end()) break;
      expect_punct(',', "`,`");
      trailing_comma = true;
    }
  });
  e.kind = e.operands.size() == 1 && !trailing_comma ? ExprKind::Paren : ExprKind::Tuple;
  e.range = since(start);
  return e;
}

// `[x; 3]` becomes a Repeat with the element and the length as its two operands, `[x, y]` an Array
// of its elements, and `[]` an Array of none.
Expr StreamParser::parse_array_expr() {
  const Token* start = pos_;
  const Token& group = bump();
  Expr e;
  e.token = &group;
  e.kind = ExprKind::Array;
  within(group, [&] {
    if (at_end()) return;
    e.operands.push_back(parse_expr());
    if (peek_punct(';')) {
      bump();
      e.kind = ExprKind::Repeat;
      e.operands.push_back(parse_expr());
      return;
    }
    while (!at_end()) {
      expect_punct(',', "`,`");
      if (at_end()) break;
      e.operands.push_back(parse_expr());
    }
  });
  e.range = since(start);
  return e;
}

// Operand 0 is the condition and token the first block; operand 1, if there is an else, is a Block
// or another If. `else if` recurses, hence the Nest.
Expr StreamParser::parse_if() {
  Nest nest(*this);
  const Token* start = pos_;
  Expr e;
  e.kind = ExprKind::If;
  expect_ident("if", "`if`");
  e.operands.push_back(parse_expr(true));
  e.token = &expect_group(Delimiter::Brace, "`{`");
  if (eat_ident("else")) {
    if (peek_ident("if")) {
      e.operands.push_back(parse_if());
    } else {
      Expr block;
      block.kind = ExprKind::Block;
      block.token = &expect_group(Delimiter::Brace, "`{`");
      block.range = syntax::TokenRange::of(*block.token);
      e.operands.push_back(std::move(block));
    }
  }
  e.range = since(start);
  return e;
}

Expr StreamParser::parse_closure(const Token* start) {
  parse_binder();
  eat_ident("const");
  eat_ident("static");
  eat_ident("async");
  eat_ident("move");
  if (peek_op("||")) {
    pos_ += 2;
  } else if (peek_punct('|')) {
    // The parameters are patterns with optional types, kept as tokens.
    bump();
    // A group is one token, so a `|` inside parentheses, as in `|(1 | 2)|`, doesn't end the
    // parameters early.
    while (!peek_punct('|')) {
      if (at_end()) fail("expected `|`");
      bump();
    }
    bump();
  } else {
    fail("expected `|`");
  }
  Expr e;
  e.kind = ExprKind::Closure;
  // After a return type the body must be a block; otherwise it is a full expression, so `|x| x +
  // 1` takes in the whole sum.
  if (eat_op("->")) {
    parse_type(false);
    Expr body;
    body.kind = ExprKind::Block;
    body.token = &expect_group(Delimiter::Brace, "`{`");
    body.range = syntax::TokenRange::of(*body.token);
    e.operands.push_back(std::move(body));
  } else {
    e.operands.push_back(parse_expr());
  }
  e.range = since(start);
  return e;
}

// Callers have already seen the lifetime and the colon. The label leaves its mark only in the
// range, which is moved back to start.
Expr StreamParser::parse_labelled(const Token* start) {
  parse_lifetime();
  bump();  // ":"
  bool loop_like = peek_ident("loop") || peek_ident("while") || (peek_ident("for") && !peek_punct('<', 1)) ||
                   peek_group(Delimiter::Brace);
  if (!loop_like) fail("expected `loop`, `while`, `for` or a block");
  Expr e = parse_atom(false);
  e.range = since(start);
  return e;
}

// Moves by whole operators, so that the `=` inside `..=` isn't taken for the one that ends the
// pattern: in `1..=5 = x` the step from the first dot is 3. The minimum of 1 keeps it moving over
// tokens that are no operator.
void StreamParser::skip_pattern_until_eq() {
  while (!at_end() && !peek_op("=")) pos_ += std::max<std::size_t>(1, operator_at().size());
}

void StreamParser::skip_pattern_until_in() {
  while (!at_end() && !peek_ident("in")) bump();
}

// Reads a single atom, or `-` and a literal, rather than a full expression: in `A<3>` the closing
// `>` would otherwise be taken for a comparison.
Expr StreamParser::parse_const_argument() {
  const Token* start = pos_;
  const Token* t = peek();
  if (t == nullptr) fail("expected expression");
  if (t->is_literal() || t->is_ident("true") || t->is_ident("false") || t->is_group(Delimiter::Brace) ||
      t->is_group(Delimiter::None) || peek_plain_ident()) {
    Expr e = parse_atom(false);
    // A plain name may have drawn in a following `{` or `!(...)`; neither form is accepted here,
    // and the error stands at the name.
    if (e.kind == ExprKind::Struct || e.kind == ExprKind::Macro) fail_at(*start, "expected expression");
    return e;
  }
  if (t->is_punct('-') && peek(1) != nullptr && peek(1)->is_literal()) {
    Expr e;
    e.kind = ExprKind::Unary;
    e.unary_op = UnaryOp::Neg;
    e.op = syntax::TokenRange::of(bump());
    e.operands.push_back(parse_atom(false));
    e.range = since(start);
    return e;
  }
  fail("expected expression");
}

}  // namespace zarvo::parser
