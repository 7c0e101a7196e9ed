/*
 * Parses paths, types and bounds, which contain one another and so recurse through parse_path,
 * parse_type and parse_bound. Each of these three holds a Nest, which bounds the recursion depth.
 * The flag allow_plus decides who owns a following `+`: when it is false, the type stops before it
 * and leaves it to the caller. Invisible groups left by macro fragments are entered with within,
 * and the node's range is then set to the group token at the outer level.
 */
#include "platform/parser/stream_parser.hpp"

namespace zarvo::parser {

using syntax::BareFnArg;
using syntax::BareFnType;
using syntax::BoundLifetimes;
using syntax::Box;
using syntax::GenericArgument;
using syntax::GenericArgumentKind;
using syntax::Lifetime;
using syntax::Path;
using syntax::PathArguments;
using syntax::PathArgumentsKind;
using syntax::PathSegment;
using syntax::QSelf;
using syntax::TraitBoundModifier;
using syntax::Type;
using syntax::TypeKind;
using syntax::TypeParamBound;
using syntax::TypeParamBoundKind;
using tokens::Delimiter;
using tokens::Token;

namespace {

// Whether an invisible group's tokens are one type, as a `ty` or `path`
// fragment leaves them; an `expr`, `literal` or `block` fragment's are not,
// unless they are a path, which stands for either.
bool holds_type(const Token& group) {
  // A separate parser does the trial, so the caller's cursor stays put and a failure here is just
  // the answer no.
  StreamParser probe(group.stream);
  try {
    probe.parse_type();
    probe.expect_end();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- paths

Path StreamParser::parse_path(PathStyle style) {
  Nest nest(*this);
  Path path;
  const Token* start = pos_;
  if (peek_group(Delimiter::None)) {
    // A `path` fragment of a macro: the whole path, its segments within.
    const Token& group = bump();
    path = within(group, [&] { return parse_path(style); });
    // Replaces the range found inside the group, so that it refers to tokens of the caller's
    // level.
    path.range = since(start);
    return path;
  }
  path.leading_colon = eat_op("::");
  parse_path_segments(path, style);
  path.range = since(start);
  return path;
}

// Appends to whatever segments the path already has, which parse_qualified_path_type relies on.
// Needs at least one segment, so a trailing `::` fails.
void StreamParser::parse_path_segments(Path& path, PathStyle style) {
  while (true) {
    const Token* start = pos_;
    const Token* ident = peek();
    bool allowed = ident != nullptr && ident->is_ident() &&
                   (style == PathStyle::Mod || is_path_segment_word(ident->text));
    if (!allowed) fail("expected identifier");
    PathSegment segment;
    segment.ident = &bump();
    if (style != PathStyle::Mod) {
      // The turbofish has to be tried before the `::` at the end of the loop, which would
      // otherwise eat the colons of `Vec::<u8>` and then find `<` where a name must stand.
      if (peek_turbofish()) {
        segment.arguments = parse_angle_bracketed(true);
      } else if (style == PathStyle::Type && peek_punct('<')) {
        // In Expr style a bare `<` is left alone, since there it may be a comparison.
        segment.arguments = parse_angle_bracketed(false);
      } else if (style == PathStyle::Type && peek_group(Delimiter::Parenthesis)) {
        PathArguments& args = segment.arguments;
        args.kind = PathArgumentsKind::Parenthesized;
        const Token* args_start = pos_;
        args.group = &bump();
        within(*args.group, [&] {
          while (!at_end()) {
            args.inputs.push_back(parse_type());
            if (at_end()) break;
            expect_punct(',', "`,`");
          }
        });
        // No `+` is taken here, so in `Fn() -> A + Send` the `Send` goes to the enclosing list of
        // bounds.
        if (eat_op("->")) args.output = Box<Type>(parse_type(false));
        args.range = since(args_start);
      }
    }
    segment.range = since(start);
    path.segments.push_back(std::move(segment));
    if (!eat_op("::")) return;
  }
}

// The range begins at the `::` when there is one. An empty list and a trailing comma are accepted.
PathArguments StreamParser::parse_angle_bracketed(bool turbofish) {
  PathArguments args;
  args.kind = PathArgumentsKind::AngleBracketed;
  args.turbofish = turbofish;
  const Token* start = pos_;
  if (turbofish) expect_op("::", "`::`");
  expect_punct('<', "`<`");
  while (!peek_punct('>')) {
    if (at_end()) fail("expected `>`");
    args.args.push_back(parse_generic_argument());
    if (!peek_punct(',')) break;
    bump();
  }
  expect_punct('>', "`,` or `>`");
  args.range = since(start);
  return args;
}

GenericArgument StreamParser::parse_generic_argument() {
  GenericArgument arg;
  const Token* start = pos_;
  // Tells a const argument from a type without moving the cursor. A plain name such as `N` could
  // be either and is not claimed here, so it ends up as a type.
  auto peek_const = [&] {
    const Token* t = peek();
    if (t == nullptr) return false;
    return t->is_literal() || t->is_ident("true") || t->is_ident("false") || t->is_group(Delimiter::Brace) ||
           (t->is_punct('-') && peek(1) != nullptr && peek(1)->is_literal()) ||
           (t->is_group(Delimiter::None) && !holds_type(*t));
  };
  // Comes first because parse_type would also accept a lifetime, as a bare trait object.
  if (peek_lifetime()) {
    arg.kind = GenericArgumentKind::Lifetime;
    arg.lifetime = parse_lifetime();
  } else if (peek_const()) {
    arg.kind = GenericArgumentKind::Const;
    arg.expr = Box<syntax::Expr>(parse_const_argument());
  } else {
    // A binding is recognised only after the fact: the text before `=` or `:` is read as a type,
    // and if it is a lone segment without parentheses or turbofish, its name and arguments are
    // taken over. `Item<'a> = T` thus yields ident `Item`, ident_arguments `<'a>` and type `T`.
    Type type = parse_type();
    // `Item = T`, `N = 3` and `Item: Bound` begin like a type of one segment.
    bool binding_name = type.kind == TypeKind::Path && !type.qself && !type.path.leading_colon &&
                        type.path.segments.size() == 1 &&
                        type.path.segments.front().arguments.kind != PathArgumentsKind::Parenthesized &&
                        !type.path.segments.front().arguments.turbofish;
    if (binding_name && (peek_op("=") || peek_op(":"))) {
      PathSegment& segment = type.path.segments.front();
      arg.ident = segment.ident;
      if (segment.arguments.kind != PathArgumentsKind::None) {
        arg.ident_arguments = Box<PathArguments>(std::move(segment.arguments));
      }
      if (eat_op("=")) {
        // The same test applies behind the `=`: `N = 3` becomes an AssocConst, while `N = M`
        // becomes an AssocType.
        if (peek_const()) {
          arg.kind = GenericArgumentKind::AssocConst;
          arg.expr = Box<syntax::Expr>(parse_const_argument());
        } else {
          arg.kind = GenericArgumentKind::AssocType;
          arg.type = Box<Type>(parse_type());
        }
      } else {
        bump();
        arg.kind = GenericArgumentKind::Constraint;
        arg.bounds = parse_bounds();
      }
    } else {
      arg.kind = GenericArgumentKind::Type;
      arg.type = Box<Type>(std::move(type));
    }
  }
  arg.range = since(start);
  return arg;
}

syntax::QSelf StreamParser::parse_qself(Path& path) {
  QSelf qself;
  const Token* start = pos_;
  expect_punct('<', "`<`");
  qself.type = Box<Type>(parse_type());
  if (peek_ident("as")) {
    qself.as_token = &bump();
    Path trait = parse_path(PathStyle::Type);
    path.leading_colon = trait.leading_colon;
    path.segments = std::move(trait.segments);
    // Counts the segments that belong to the trait. `<T as a::Trait>::Item` gives position 2, and
    // the caller then appends `Item` at index 2. Without `as` the path is left untouched.
    qself.position = path.segments.size();
  }
  expect_punct('>', "`>`");
  qself.range = since(start);
  return qself;
}

// --------------------------------------------------------------- bounds

Lifetime StreamParser::parse_lifetime() {
  std::size_t length = lifetime_length();
  if (length == 0) fail("expected lifetime");
  const Token* start = pos_;
  // Steps over two tokens for a quote and name, or one for an invisible group.
  pos_ += length;
  return Lifetime{since(start)};
}

std::optional<BoundLifetimes> StreamParser::parse_binder() {
  // Returns without moving when there is no binder, so callers may try it anywhere. `for<>` gives
  // a binder that is present but has no lifetimes.
  if (!peek_ident("for") || !peek_punct('<', 1)) return std::nullopt;
  BoundLifetimes binder;
  const Token* start = pos_;
  pos_ += 2;
  while (!peek_punct('>')) {
    binder.lifetimes.push_back(parse_lifetime());
    if (!peek_punct(',')) break;
    bump();
  }
  expect_punct('>', "`>`");
  binder.range = since(start);
  return binder;
}

bool StreamParser::peek_bound_start(std::size_t n) const {
  const Token* t = peek(n);
  if (t == nullptr) return false;
  if (peek_lifetime(n) || peek_op("::", n)) return true;
  if (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::None)) return true;
  if (t->is_punct('?') || t->is_punct('~')) return true;
  if (!t->is_ident()) return false;
  return is_path_segment_word(t->text) || t->text == "for" || (t->text == "use" && peek_punct('<', n + 1));
}

// May return an empty list; a caller that needs a bound must check for it, as parse_type_inner
// does after `impl` and `dyn`.
std::vector<TypeParamBound> StreamParser::parse_bounds() {
  std::vector<TypeParamBound> bounds;
  while (peek_bound_start()) {
    bounds.push_back(parse_bound());
    if (!peek_punct('+')) break;
    bump();
  }
  return bounds;
}

std::vector<Lifetime> StreamParser::parse_lifetime_bounds() {
  std::vector<Lifetime> bounds;
  while (peek_lifetime()) {
    bounds.push_back(parse_lifetime());
    if (!peek_punct('+')) break;
    bump();
  }
  return bounds;
}

TypeParamBound StreamParser::parse_bound() {
  Nest nest(*this);
  const Token* start = pos_;
  TypeParamBound bound;
  if (peek_lifetime()) {
    bound.kind = TypeParamBoundKind::Lifetime;
    bound.lifetime = parse_lifetime();
  } else if (peek_group(Delimiter::None)) {
    const Token& group = bump();
    bound = within(group, [&] { return parse_bound(); });
  } else if (peek_group(Delimiter::Parenthesis)) {
    const Token& group = bump();
    // Only a trait bound is read within parentheses, so a parenthesized lifetime is refused.
    bound = within(group, [&] { return parse_trait_bound(); });
    // Must follow the assignment above, which replaces the whole bound.
    bound.parenthesized = true;
  } else if (peek_ident("use") && peek_punct('<', 1)) {
    // use<'a, T>: the generic parameters an opaque type captures.
    bound.kind = TypeParamBoundKind::PreciseCapture;
    pos_ += 2;
    while (!peek_punct('>')) {
      if (peek_lifetime()) {
        // The captured names are checked but not stored; they can be found again only through the
        // bound's range.
        parse_lifetime();
      } else if (peek_plain_ident() || peek_ident("Self")) {
        bump();
      } else {
        fail("expected lifetime or identifier");
      }
      if (!peek_punct(',')) break;
      bump();
    }
    expect_punct('>', "`>`");
  } else {
    bound = parse_trait_bound();
  }
  // Overwrites the range set by the nested calls, which may refer to tokens inside a group.
  bound.range = since(start);
  return bound;
}

TypeParamBound StreamParser::parse_trait_bound() {
  const Token* start = pos_;
  TypeParamBound bound;
  bound.kind = TypeParamBoundKind::Trait;
  bound.binder = parse_binder();
  if (peek_punct('?')) {
    bump();
    bound.modifier = TraitBoundModifier::Maybe;
  } else if (peek_punct('~') && peek_ident("const", 1)) {
    pos_ += 2;
    bound.modifier = TraitBoundModifier::MaybeConst;
  }
  // The binder may stand on either side of the modifier, as in `for<'a> ?Trait` or `?for<'a>
  // Trait`, but is read only once.
  if (!bound.binder) bound.binder = parse_binder();
  // Tested ahead of parse_path to give a message that fits a bound.
  if (!peek_op("::") && !(peek() != nullptr && peek()->is_ident())) fail("expected trait or lifetime");
  bound.path = parse_path(PathStyle::Type);
  bound.range = since(start);
  return bound;
}

// ---------------------------------------------------------------- types

Type StreamParser::parse_type(bool allow_plus) {
  Nest nest(*this);
  return parse_type_inner(allow_plus);
}

Type StreamParser::parse_type_inner(bool allow_plus) {
  const Token* start = pos_;
  const Token* t = peek();
  if (t == nullptr) fail("expected type");
  Type type;
  // The range ends at the cursor, so this must be called after the last token is taken. It moves
  // the type out and so serves once per call.
  auto done = [&](TypeKind kind) {
    type.kind = kind;
    type.range = since(start);
    return std::move(type);
  };
  if (t->is_group(Delimiter::None)) {
    type.group = &bump();
    // The group marks its own limits, so a `+` is allowed inside whatever allow_plus says.
    type.elems.push_back(within(*t, [&] { return parse_type(); }));
    return done(TypeKind::Group);
  }
  if (t->is_group(Delimiter::Parenthesis)) return parse_paren_type(allow_plus);
  if (t->is_group(Delimiter::Bracket)) {
    type.group = &bump();
    bool array = false;
    // `[T; 3]` sets array and the length, `[T]` leaves both unset. Anything else after the element
    // fails when within asks for the end.
    within(*t, [&] {
      type.elems.push_back(parse_type());
      if (peek_punct(';')) {
        bump();
        array = true;
        type.len = Box<syntax::Expr>(parse_expr());
      }
    });
    return done(array ? TypeKind::Array : TypeKind::Slice);
  }
  if (t->is_punct('&')) {
    bump();
    if (peek_lifetime()) type.lifetime = parse_lifetime();
    if (peek_ident("mut")) type.mutability = &bump();
    // `&A + B` takes only `A`. For `&&T` one `&` is consumed per call, which gives a reference to
    // a reference.
    type.elems.push_back(parse_type(false));
    return done(TypeKind::Reference);
  }
  if (t->is_punct('*')) {
    bump();
    if (!peek_ident("const") && !peek_ident("mut")) fail("expected `const` or `mut`");
    type.mutability = &bump();
    type.elems.push_back(parse_type(false));
    return done(TypeKind::Ptr);
  }
  if (t->is_punct('!')) {
    bump();
    return done(TypeKind::Never);
  }
  if (t->is_ident("_")) {
    bump();
    return done(TypeKind::Infer);
  }
  if (t->is_punct('<')) return parse_qualified_path_type();
  if (t->is_ident("fn") || t->is_ident("unsafe") || t->is_ident("extern")) {
    return parse_bare_fn(std::nullopt, start);
  }
  if (t->is_ident("for")) {
    // Read ahead to see what follows. A function type keeps this binder; otherwise the cursor goes
    // back and the trait bound reads it again.
    auto binder = parse_binder();
    if (!binder) fail_at(*t, "expected `<`");
    if (peek_ident("fn") || peek_ident("unsafe") || peek_ident("extern")) {
      return parse_bare_fn(std::move(binder), start);
    }
    pos_ = start;  // the binder belongs to a trait bound: for<'a> Fn(&'a T)
    return finish_bare_trait_object(parse_trait_bound(), start, allow_plus);
  }
  // `dyn` before a path, or before nothing that starts a bound, is a name in
  // the edition that does not reserve it.
  bool dyn_object = t->is_ident("dyn") && !peek_op("::", 1) && !peek_punct('<', 1) && peek_bound_start(1);
  if (t->is_ident("impl") || dyn_object) {
    // dyn_token holds the `impl` keyword as well; the type's kind tells the two apart.
    type.dyn_token = &bump();
    // Where `+` is not allowed, as in `&dyn A + B`, a single bound is taken and the rest stays
    // unread.
    if (allow_plus) {
      type.bounds = parse_bounds();
    } else if (peek_bound_start()) {
      type.bounds.push_back(parse_bound());
    }
    if (type.bounds.empty()) fail("expected trait bound");
    return done(t->is_ident("impl") ? TypeKind::ImplTrait : TypeKind::TraitObject);
  }
  if (t->is_punct('?') || peek_lifetime()) {
    return finish_bare_trait_object(parse_bound(), start, allow_plus);
  }
  bool path_start = peek_op("::") || (t->is_ident() && is_path_segment_word(t->text));
  if (!path_start) fail("expected type");
  type.path = parse_path(PathStyle::Type);
  // A macro call needs a visible group behind the `!`. Its tokens are kept unparsed.
  if (peek_op("!") && peek(1) != nullptr && peek(1)->is_group() && !peek(1)->is_group(Delimiter::None)) {
    bump();
    type.group = &bump();
    return done(TypeKind::Macro);
  }
  // Only the `+` shows that the path was the first bound of a trait object written without `dyn`.
  if (allow_plus && peek_punct('+')) {
    TypeParamBound bound;
    bound.range = type.path.range;
    bound.path = std::move(type.path);
    return finish_bare_trait_object(std::move(bound), start, true);
  }
  return done(TypeKind::Path);
}

// The first bound is already consumed, so start must point at its beginning for the range to cover
// it. A trailing `+` is accepted.
Type StreamParser::finish_bare_trait_object(TypeParamBound first, const Token* start, bool allow_plus) {
  Type type;
  type.kind = TypeKind::TraitObject;
  type.bounds.push_back(std::move(first));
  while (allow_plus && peek_punct('+')) {
    bump();
    if (!peek_bound_start()) break;
    type.bounds.push_back(parse_bound());
  }
  type.range = since(start);
  return type;
}

Type StreamParser::parse_paren_type(bool allow_plus) {
  const Token* start = pos_;
  const Token& group = bump();
  Type type;
  type.group = &group;
  bool trailing_comma = false;
  within(group, [&] {
    if (at_end()) return;
    type.elems.push_back(parse_type());
    // The flag stays true only if the list ends right after a comma: `(T,)` is a tuple of one,
    // while `(T, U)` resets it before reading `U`.
    while (peek_punct(',')) {
      bump();
      trailing_comma = true;
      if (at_end()) break;
      trailing_comma = false;
      type.elems.push_back(parse_type());
    }
  });
  type.range = since(start);
  // `()` has no elements and is a tuple; `(T)` alone reaches the code below, so elem() has its one
  // element.
  if (type.elems.size() != 1 || trailing_comma) {
    type.kind = TypeKind::Tuple;
    return type;
  }
  type.kind = TypeKind::Paren;
  const Type& inner = type.elem();
  // A qualified path such as `<T>::A` names no trait and cannot be a first bound, so its `+` is
  // left unread.
  if (allow_plus && peek_punct('+') && inner.kind == TypeKind::Path && !inner.qself) {
    // (Trait) + Send: a parenthesized first bound of a bare trait object.
    TypeParamBound bound;
    bound.parenthesized = true;
    bound.range = type.range;
    bound.path = inner.path;
    return finish_bare_trait_object(std::move(bound), start, true);
  }
  return type;
}

Type StreamParser::parse_qualified_path_type() {
  const Token* start = pos_;
  Type type;
  type.kind = TypeKind::Path;
  type.qself = parse_qself(type.path);
  expect_op("::", "`::`");
  // With `as`, the path already holds the trait's segments, and the ones read here go behind them.
  parse_path_segments(type.path, PathStyle::Type);
  type.path.range = since(start);
  type.range = since(start);
  return type;
}

// The caller passes the binder it has read and a start in front of it, so the type's range
// includes `for<'a>`.
Type StreamParser::parse_bare_fn(std::optional<BoundLifetimes> binder, const Token* start) {
  BareFnType fn;
  fn.binder = std::move(binder);
  if (peek_ident("unsafe")) fn.unsafe_token = &bump();
  if (peek_ident("extern")) {
    fn.extern_token = &bump();
    // The ABI's string, or a `literal` fragment that holds it.
    if (const Token* next = peek(); next != nullptr && tokens::look_through_invisible(*next).is_literal()) {
      // Points at the literal itself, even when invisible groups wrap it.
      fn.abi = &tokens::look_through_invisible(bump());
    }
  }
  fn.fn_token = &expect_ident("fn", "`fn`");
  fn.group = &expect_group(Delimiter::Parenthesis, "`(`");
  within(*fn.group, [&] {
    while (!at_end()) {
      const Token* arg_start = pos_;
      auto attrs = parse_outer_attributes();
      // peek_op tells the colon of `x: u8` from the `::` of a path such as `a::B`.
      bool named = (peek_plain_ident() || peek_ident("_")) && peek_op(":", 1);
      if (peek_op("...") || (named && peek_op("...", 2))) {
        // `...` is three tokens; a name and its colon add two more.
        pos_ += named ? 5 : 3;
        fn.variadic = since(arg_start);
        if (peek_punct(',')) bump();
        return;  // the variadic part ends the list
      }
      BareFnArg arg;
      arg.attrs = std::move(attrs);
      if (named) {
        arg.name = &bump();
        bump();
      }
      arg.type = Box<Type>(parse_type());
      arg.range = since(arg_start);
      fn.inputs.push_back(std::move(arg));
      if (at_end()) break;
      expect_punct(',', "`,`");
    }
  });
  // As with Fn bounds, a `+` after the return type is left to the caller.
  if (eat_op("->")) fn.output = Box<Type>(parse_type(false));
  Type type;
  type.kind = TypeKind::BareFn;
  type.bare_fn = Box<BareFnType>(std::move(fn));
  type.range = since(start);
  return type;
}

}  // namespace zarvo::parser
