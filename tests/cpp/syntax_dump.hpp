// Readable dumps of syntax trees for the parser tests: an S-expression per
// node, leaves as their tokens' text.
#pragma once

#include <string>

#include "platform/printer.hpp"
#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::testing {

// Spacing comes from tokens::to_string and not from the parsed source, so expected dumps have to
// follow that printer.
inline std::string text_of(syntax::TokenRange range) { return tokens::to_string(range.to_stream()); }

// Declared ahead because the overloads are mutually recursive: a type dumps its path, a path dumps
// its generic arguments, and those dump types and expressions again.
inline std::string dump(const syntax::Expr& expr);
inline std::string dump(const syntax::Type& type);
inline std::string dump(const syntax::Path& path);

// Lifetime and precise-capture bounds return at once; a trait bound leaves the switch and is put
// together below it.
inline std::string dump(const syntax::TypeParamBound& bound) {
  using syntax::TypeParamBoundKind;
  switch (bound.kind) {
    case TypeParamBoundKind::Lifetime: return bound.lifetime.text();
    case TypeParamBoundKind::PreciseCapture: return "(use " + text_of(bound.range) + ")";
    case TypeParamBoundKind::Trait: break;
  }
  // The order is fixed: opening parenthesis, binder, modifier, path. A parenthesized Maybe bound
  // on Sized gives "(paren ?Sized)".
  std::string out = bound.parenthesized ? "(paren " : "";
  if (bound.binder) out += text_of(bound.binder->range) + " ";
  if (bound.modifier == syntax::TraitBoundModifier::Maybe) out += "?";
  if (bound.modifier == syntax::TraitBoundModifier::MaybeConst) out += "~const ";
  out += dump(bound.path);
  if (bound.parenthesized) out += ")";
  return out;
}

// Joins the bounds with " + ", as in "A + B". An empty list gives an empty string, so a caller
// prints only its own wrapper.
inline std::string dump_bounds(const std::vector<syntax::TypeParamBound>& bounds) {
  std::string out;
  for (const auto& bound : bounds) {
    if (!out.empty()) out += " + ";
    out += dump(bound);
  }
  return out;
}

inline std::string dump(const syntax::GenericArgument& arg) {
  using syntax::GenericArgumentKind;
  // The name, with its own generic arguments if it has some, is built up front for the three
  // associated forms; the other kinds ignore it.
  std::string name = arg.ident ? arg.ident->text : "";
  if (arg.ident_arguments) name += text_of(arg.ident_arguments->range);
  switch (arg.kind) {
    case GenericArgumentKind::Lifetime: return arg.lifetime.text();
    case GenericArgumentKind::Type: return dump(*arg.type);
    case GenericArgumentKind::Const: return "(const " + dump(*arg.expr) + ")";
    case GenericArgumentKind::AssocType: return "(assoc " + name + " " + dump(*arg.type) + ")";
    case GenericArgumentKind::AssocConst: return "(assoc_const " + name + " " + dump(*arg.expr) + ")";
    case GenericArgumentKind::Constraint: return "(constraint " + name + " " + dump_bounds(arg.bounds) + ")";
  }
  // Reached only by a kind the switch doesn't list. Having no default lets a compiler that checks
  // enum switches report a newly added kind.
  return "?";
}

inline std::string dump(const syntax::Path& path) {
  std::string out = path.leading_colon ? "::" : "";
  // A flag is needed because out may already hold the leading "::". Testing out for emptiness
  // would turn ::a::b into "::::a::b".
  bool first = true;
  for (const auto& segment : path.segments) {
    if (!first) out += "::";
    first = false;
    out += segment.ident->text;
    const auto& args = segment.arguments;
    if (args.kind == syntax::PathArgumentsKind::AngleBracketed) {
      // The two spellings stay apart in the dump, so a test can tell whether the parser saw a
      // turbofish.
      out += args.turbofish ? "::<" : "<";
      for (std::size_t i = 0; i < args.args.size(); ++i) out += (i ? ", " : "") + dump(args.args[i]);
      out += ">";
    } else if (args.kind == syntax::PathArgumentsKind::Parenthesized) {
      out += "(";
      for (std::size_t i = 0; i < args.inputs.size(); ++i) out += (i ? ", " : "") + dump(args.inputs[i]);
      out += ")";
      if (args.output) out += " -> " + dump(*args.output);
    }
  }
  return out;
}

inline std::string dump(const syntax::Type& type) {
  using syntax::TypeKind;
  // Puts a space before each element, so callers add none and an empty tuple comes out as
  // "(tuple)".
  auto elems = [&] {
    std::string out;
    for (const auto& elem : type.elems) out += " " + dump(elem);
    return out;
  };
  switch (type.kind) {
    case TypeKind::Path:
      // The position is printed so that two qualified paths differing only in it get different
      // dumps.
      if (type.qself) {
        return "(qpath " + dump(*type.qself->type) + " as " + std::to_string(type.qself->position) + " " +
               dump(type.path) + ")";
      }
      return dump(type.path);
    case TypeKind::Reference:
      return "(ref" + (type.lifetime ? " " + type.lifetime->text() : "") + (type.mutability ? " mut" : "") +
             elems() + ")";
    // Reads the mutability token without a test, so a pointer type must carry one; for a reference
    // it is optional.
    case TypeKind::Ptr: return "(ptr " + type.mutability->text + elems() + ")";
    case TypeKind::Array: return "(array" + elems() + " " + dump(*type.len) + ")";
    case TypeKind::Slice: return "(slice" + elems() + ")";
    case TypeKind::Tuple: return "(tuple" + elems() + ")";
    case TypeKind::Paren: return "(paren" + elems() + ")";
    case TypeKind::Group: return "(group" + elems() + ")";
    case TypeKind::Never: return "!";
    case TypeKind::Infer: return "_";
    case TypeKind::Macro: return "(macro " + dump(type.path) + ")";
    case TypeKind::ImplTrait: return "(impl " + dump_bounds(type.bounds) + ")";
    case TypeKind::TraitObject:
      return std::string(type.dyn_token ? "(dyn " : "(bare ") + dump_bounds(type.bounds) + ")";
    // With inputs x of type A and an unnamed B, and output C, this gives "(fn [x: A, B] -> C)".
    // The brackets are printed even without inputs.
    case TypeKind::BareFn: {
      const auto& fn = *type.bare_fn;
      std::string out = "(fn";
      if (fn.binder) out += " " + text_of(fn.binder->range);
      if (fn.unsafe_token) out += " unsafe";
      if (fn.extern_token) out += " extern" + (fn.abi ? " " + fn.abi->text : std::string());
      out += " [";
      for (std::size_t i = 0; i < fn.inputs.size(); ++i) {
        out += i ? ", " : "";
        if (fn.inputs[i].name) out += fn.inputs[i].name->text + ": ";
        out += dump(*fn.inputs[i].type);
      }
      // The variadic part follows the last input after a comma, or stands alone in the brackets
      // when there are no inputs.
      if (!fn.variadic.empty()) out += (fn.inputs.empty() ? "" : ", ") + text_of(fn.variadic);
      out += "]";
      if (fn.output) out += " -> " + dump(*fn.output);
      return out + ")";
    }
  }
  return "?";
}

inline std::string dump(const syntax::Expr& expr) {
  using syntax::ExprKind;
  auto operands = [&] {
    std::string out;
    for (const auto& operand : expr.operands) out += " " + dump(operand);
    return out;
  };
  // Kinds that need more than their operands have a case here. One that falls to the default shows
  // only its name and operands, so its other fields leave no trace in a dump.
  switch (expr.kind) {
    case ExprKind::Lit: return expr.token->text;
    case ExprKind::Path:
      if (expr.qself) return "(qpath " + dump(*expr.qself->type) + " " + dump(expr.path) + ")";
      return dump(expr.path);
    case ExprKind::Unary:
    case ExprKind::Binary:
    // Prefix form: a + b gives "(+ a b)", which makes the parsed precedence visible through the
    // nesting.
    case ExprKind::Assign: return "(" + text_of(expr.op) + operands() + ")";
    case ExprKind::Cast: return "(as" + operands() + " " + dump(*expr.type) + ")";
    case ExprKind::Reference: return std::string("(&") + (expr.mutability ? "mut" : "") + operands() + ")";
    case ExprKind::Range:
      // An underscore marks a missing end, which keeps one-sided ranges apart: "a.." gives "(.. a
      // _)" and "..b" gives "(.. _ b)". This relies on operands holding just the ends that are
      // present.
      return std::string("(") + (expr.inclusive ? "..=" : "..") + (expr.has_start ? "" : " _") + operands() +
             (expr.has_end ? "" : " _") + ")";
    case ExprKind::Field:
    case ExprKind::MethodCall: {
      // The receiver is operands[0] and must exist. The member name follows it, and the loop then
      // starts at 1 to add the remaining operands, the call's arguments.
      std::string out =
          "(" + std::string(kind_name(expr.kind)) + " " + dump(expr.operands[0]) + " " + expr.member->text;
      if (expr.turbofish) out += text_of(expr.turbofish->range);
      for (std::size_t i = 1; i < expr.operands.size(); ++i) out += " " + dump(expr.operands[i]);
      return out + ")";
    }
    case ExprKind::Macro:
    case ExprKind::Struct:
    case ExprKind::Block:
    case ExprKind::Unsafe:
    case ExprKind::Const:
    case ExprKind::Async:
    case ExprKind::TryBlock:
    case ExprKind::Loop:
    case ExprKind::Infer:
    // These kinds show their raw tokens, so a dump says nothing about how their contents were
    // parsed.
    case ExprKind::Continue: return "(" + std::string(kind_name(expr.kind)) + " " + text_of(expr.range) + ")";
    default: return "(" + std::string(kind_name(expr.kind)) + operands() + ")";
  }
}

}  // namespace zarvo::testing
