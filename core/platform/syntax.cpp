#include "platform/syntax.hpp"

namespace zarvo::syntax {

tokens::Span TokenRange::span() const {
  // Must come first, since front() and back() dereference the run's ends. For an identifier with
  // span 4 followed by a group opening at 5 and closing at 9, the result is {4, 9}.
  if (empty()) return tokens::Span::call_site();
  return {front().first_span(), back().last_span()};
}

const Token& Lifetime::ident() const {
  const Token* t = &range.back();
  while (t->is_group(tokens::Delimiter::None)) t = &t->stream.back();
  return *t;
}

// The identifier token holds only the name, so the apostrophe is put back here.
std::string Lifetime::text() const { return "'" + ident().text; }

const Token* Path::get_ident() const {
  // Rejects `::T` and `a::T`; the size test also guards front() when there are no segments. A
  // qualified self type is stored beside the path, in the type or expression, so callers that care
  // must check it themselves.
  if (leading_colon || segments.size() != 1) return nullptr;
  const PathSegment& segment = segments.front();
  if (segment.arguments.kind != PathArgumentsKind::None) return nullptr;
  return segment.ident;
}

bool Path::is_ident(std::string_view name) const {
  const Token* ident = get_ident();
  return ident != nullptr && ident->text == name;
}

const Attribute* first_list_attribute(const std::vector<Attribute>& attrs, std::string_view name) {
  for (const Attribute& attr : attrs) {
    if (attr.meta.form == MetaForm::List && attr.meta.path.is_ident(name)) return &attr;
  }
  return nullptr;
}

std::string_view kind_name(ExprKind kind) {
  switch (kind) {
    case ExprKind::Array: return "array";
    case ExprKind::Assign: return "assign";
    case ExprKind::Async: return "async";
    case ExprKind::Await: return "await";
    case ExprKind::Binary: return "binary";
    case ExprKind::Block: return "block";
    case ExprKind::Break: return "break";
    case ExprKind::Call: return "call";
    case ExprKind::Cast: return "cast";
    case ExprKind::Closure: return "closure";
    case ExprKind::Const: return "const";
    case ExprKind::Continue: return "continue";
    case ExprKind::Field: return "field";
    case ExprKind::ForLoop: return "for_loop";
    case ExprKind::Group: return "group";
    case ExprKind::If: return "if";
    case ExprKind::Index: return "index";
    case ExprKind::Infer: return "infer";
    case ExprKind::Let: return "let";
    case ExprKind::Lit: return "lit";
    case ExprKind::Loop: return "loop";
    case ExprKind::Macro: return "macro";
    case ExprKind::Match: return "match";
    case ExprKind::MethodCall: return "method_call";
    case ExprKind::Paren: return "paren";
    case ExprKind::Path: return "path";
    case ExprKind::Range: return "range";
    case ExprKind::RawAddr: return "unknown";
    case ExprKind::Reference: return "reference";
    case ExprKind::Repeat: return "repeat";
    case ExprKind::Return: return "return";
    case ExprKind::Struct: return "struct";
    case ExprKind::Try: return "try";
    case ExprKind::TryBlock: return "try_block";
    case ExprKind::Tuple: return "tuple";
    case ExprKind::Unary: return "unary";
    case ExprKind::Unsafe: return "unsafe";
    case ExprKind::Verbatim: return "verbatim";
    case ExprKind::While: return "while";
    case ExprKind::Yield: return "yield";
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler can warn
  // when a new kind is left out of the switch.
  return "unknown";
}

}  // namespace zarvo::syntax
