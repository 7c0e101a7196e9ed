// The syntax tree of a derive input and of the pieces of Rust syntax in it:
// attributes, paths, types, expressions, generic parameters.
//
// Nodes do not own tokens. Each one refers to the run of tokens it was
// parsed from, in the stream given to the parser, which must outlive the
// tree and stay unchanged (moving the stream is fine: its tokens stay where
// they are). A run lies within one level of the token tree; the parts of a
// node that sit inside one of its groups refer into that group's stream.
// Printing a node back is copying its run, spans included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tokens.hpp"

namespace zarvo::syntax {

using tokens::Token;

// Sibling tokens [begin, end) of one stream level.
struct TokenRange {
  const Token* begin = nullptr;
  const Token* end = nullptr;

  static TokenRange of(const Token& token) { return {&token, &token + 1}; }
  bool empty() const { return begin == end; }
  std::size_t size() const { return static_cast<std::size_t>(end - begin); }
  const Token& front() const { return *begin; }
  const Token& back() const { return *(end - 1); }
  // From the first token's first span to the last token's last; the call
  // site for an empty run.
  tokens::Span span() const;
  tokens::TokenStream to_stream() const { return tokens::TokenStream(begin, end); }
};

// An owning pointer that copies what it points to, so that recursive nodes
// keep value semantics. Written out rather than over std::unique_ptr, whose
// header costs every file that includes this one a fifth of its compile.
template <class T>
class Box {
 public:
  Box() = default;
  explicit Box(T value) : ptr_(new T(std::move(value))) {}
  Box(const Box& other) : ptr_(other.ptr_ ? new T(*other.ptr_) : nullptr) {}
  Box(Box&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  Box& operator=(const Box& other) {
    if (this != &other) {
      Box copy(other);
      std::swap(ptr_, copy.ptr_);
    }
    return *this;
  }
  // Takes the new node before dropping the old one, which may hold `other`.
  Box& operator=(Box&& other) noexcept {
    T* taken = std::exchange(other.ptr_, nullptr);
    delete ptr_;
    ptr_ = taken;
    return *this;
  }
  ~Box() {
    static_assert(sizeof(T) > 0, "a Box is destroyed where its node type is complete");
    delete ptr_;
  }

  explicit operator bool() const { return ptr_ != nullptr; }
  const T* get() const { return ptr_; }
  T* get() { return ptr_; }
  const T& operator*() const { return *ptr_; }
  T& operator*() { return *ptr_; }
  const T* operator->() const { return ptr_; }
  T* operator->() { return ptr_; }

 private:
  T* ptr_ = nullptr;
};

struct Type;
struct Expr;
struct Attribute;
struct GenericArgument;

// An apostrophe joined to an identifier: 'a, 'static, '_. A `lifetime`
// fragment of a macro arrives as an invisible group that holds the two.
struct Lifetime {
  TokenRange range;            // the two tokens, or the one invisible group
  const Token& ident() const;  // the identifier, within the group if need be
  std::string text() const;    // "'a"
};

// ---------------------------------------------------------------- paths

enum class PathArgumentsKind : std::uint8_t {
  None,
  AngleBracketed,  // <T, 'a, N = 3>, or ::<...> (`turbofish` set)
  Parenthesized,   // Fn(A, B) -> C
};

struct PathArguments {
  PathArgumentsKind kind = PathArgumentsKind::None;
  TokenRange range;  // from the "::" of a turbofish or the "<" to the ">"; the group and output
  bool turbofish = false;
  std::vector<GenericArgument> args;  // AngleBracketed
  const Token* group = nullptr;       // Parenthesized: the parenthesis group
  std::vector<Type> inputs;           // Parenthesized
  Box<Type> output;                   // Parenthesized: after "->", if any
};

struct PathSegment {
  const Token* ident = nullptr;  // keywords such as self, Self, super, crate included
  PathArguments arguments;
  TokenRange range;
};

struct Path {
  TokenRange range;
  bool leading_colon = false;
  std::vector<PathSegment> segments;

  // Whether the path is this one identifier alone: no leading "::", one
  // segment, no arguments. The text is compared as written (raw prefix kept).
  bool is_ident(std::string_view name) const;
  // That identifier, when the path is one.
  const Token* get_ident() const;
};

// The self type of a qualified path <T as Trait>::Name. The first `position`
// segments of the path that goes with it belong to the trait.
struct QSelf {
  TokenRange range;  // "<" to ">"
  Box<Type> type;
  std::size_t position = 0;
  const Token* as_token = nullptr;  // absent in <T>::Name
};

// --------------------------------------------------------------- bounds

// for<'a, 'b>
struct BoundLifetimes {
  TokenRange range;
  std::vector<Lifetime> lifetimes;
};

enum class TraitBoundModifier : std::uint8_t { None, Maybe /* ?Sized */, MaybeConst /* ~const */ };

enum class TypeParamBoundKind : std::uint8_t {
  Trait,
  Lifetime,
  PreciseCapture,  // use<'a, T>
};

struct TypeParamBound {
  TypeParamBoundKind kind = TypeParamBoundKind::Trait;
  TokenRange range;  // the parentheses included when the bound is parenthesized
  // Trait:
  bool parenthesized = false;
  TraitBoundModifier modifier = TraitBoundModifier::None;
  std::optional<BoundLifetimes> binder;
  Path path;
  // Lifetime:
  Lifetime lifetime;
};

// ---------------------------------------------------------------- types

enum class TypeKind : std::uint8_t {
  Path,         // Vec<T>, <T as Trait>::Assoc, Self
  Reference,    // &'a mut T
  Ptr,          // *const T, *mut T
  Array,        // [T; N]
  Slice,        // [T]
  Tuple,        // (), (A,), (A, B)
  BareFn,       // for<'a> unsafe extern "C" fn(x: A, ...) -> B
  TraitObject,  // dyn A + 'a, or bare bounds
  ImplTrait,    // impl A + B
  Never,        // !
  Infer,        // _
  Paren,        // (T)
  Macro,        // m!(...)
  Group,        // an invisible group, as a `ty` fragment of a macro leaves it
};

struct BareFnArg {
  TokenRange range;
  std::vector<Attribute> attrs;
  const Token* name = nullptr;  // the identifier or `_` before ":", if any
  Box<Type> type;
};

struct BareFnType {
  std::optional<BoundLifetimes> binder;
  const Token* unsafe_token = nullptr;
  const Token* extern_token = nullptr;
  const Token* abi = nullptr;  // the ABI's string literal (within its group, if a fragment)
  const Token* fn_token = nullptr;
  const Token* group = nullptr;  // the parameter list
  std::vector<BareFnArg> inputs;
  TokenRange variadic;  // "..." (with its name and attributes), empty if none
  Box<Type> output;
};

struct Type {
  TypeKind kind = TypeKind::Infer;
  TokenRange range;

  // Path: the path, with `qself` for a qualified path. Macro: its path.
  std::optional<QSelf> qself;
  Path path;
  // Reference: its lifetime, if written.
  std::optional<Lifetime> lifetime;
  // Reference, Ptr: `mut`; Ptr: `const` otherwise.
  const Token* mutability = nullptr;
  // Reference, Ptr, Slice, Array, Paren, Group: the one element type.
  // Tuple: the element types.
  std::vector<Type> elems;
  // Array: the length.
  Box<Expr> len;
  // TraitObject, ImplTrait: the bounds; `dyn_token` is `dyn` or `impl`,
  // absent for bare bounds.
  std::vector<TypeParamBound> bounds;
  const Token* dyn_token = nullptr;
  // BareFn.
  Box<BareFnType> bare_fn;
  // Macro: the delimited group; Array, Slice, Tuple, Paren: the group;
  // Group: the invisible group.
  const Token* group = nullptr;

  const Type& elem() const { return elems.front(); }
};

// -------------------------------------------------------- generic arguments

enum class GenericArgumentKind : std::uint8_t {
  Lifetime,    // 'a
  Type,        // T (a lone identifier is taken as a type)
  Const,       // 3, -1, { N + 1 }
  AssocType,   // Item = T, Item<'a> = T
  AssocConst,  // N = 3
  Constraint,  // Item: Bound
};

struct GenericArgument {
  GenericArgumentKind kind = GenericArgumentKind::Type;
  TokenRange range;
  Lifetime lifetime;                   // Lifetime
  Box<Type> type;                      // Type, AssocType (the bound type)
  Box<Expr> expr;                      // Const, AssocConst
  const Token* ident = nullptr;        // AssocType, AssocConst, Constraint
  Box<PathArguments> ident_arguments;  // AssocType, AssocConst, Constraint: Item<'a>
  std::vector<TypeParamBound> bounds;  // Constraint
};

// ---------------------------------------------------------- expressions

enum class ExprKind : std::uint8_t {
  Array,
  Assign,
  Async,
  Await,
  Binary,
  Block,
  Break,
  Call,
  Cast,
  Closure,
  Const,
  Continue,
  Field,
  ForLoop,
  Group,
  If,
  Index,
  Infer,
  Let,
  Lit,
  Loop,
  Macro,
  Match,
  MethodCall,
  Paren,
  Path,
  Range,
  RawAddr,  // &raw const x, &raw mut x
  Reference,
  Repeat,
  Return,
  Struct,
  Try,
  TryBlock,
  Tuple,
  Unary,
  Unsafe,
  Verbatim,
  While,
  Yield,
};

// The kind's name as the option reader's messages give it: "array",
// "method_call", "unknown" for RawAddr, "lit", "path" and "group" for the
// three kinds that the reader looks at before it names a kind.
std::string_view kind_name(ExprKind kind);

enum class UnaryOp : std::uint8_t { Neg, Not, Deref };

enum class BinaryOp : std::uint8_t {
  Add,
  Sub,
  Mul,
  Div,
  Rem,
  And,
  Or,
  BitXor,
  BitAnd,
  BitOr,
  Shl,
  Shr,
  Eq,
  Lt,
  Le,
  Ne,
  Ge,
  Gt,
  AddAssign,
  SubAssign,
  MulAssign,
  DivAssign,
  RemAssign,
  BitXorAssign,
  BitAndAssign,
  BitOrAssign,
  ShlAssign,
  ShrAssign,
};

// One expression node. Which members are set depends on the kind:
//
//   Lit         token: the literal (the identifier for true and false)
//   Path        path, qself
//   Unary       unary_op, op: the operator, operands: [operand]
//   Binary      binary_op, op: the operator's tokens, operands: [lhs, rhs]
//   Assign      op: "=", operands: [lhs, rhs]
//   Cast        operands: [expr], type: the target, op: `as`
//   Reference   operands: [expr], mutability: `mut` if written
//   RawAddr     operands: [expr], mutability: `const` or `mut`
//   Range       operands: the ends written, has_start / has_end tell which;
//               op: ".." or "..="; inclusive for "..="
//   Call        operands: [callee, args...], token: the argument group
//   MethodCall  operands: [receiver, args...], member: the method,
//               turbofish: its ::<...> if written, token: the argument group
//   Field       operands: [base], member: the identifier or index literal
//               (for `x.0.1`, the two fields share the literal 0.1)
//   Index       operands: [expr, index], token: the bracket group
//   Try, Await  operands: [expr]
//   Paren       operands: [inner], token: the group
//   Group       operands: [inner], token: the invisible group
//   Tuple       operands: the elements, token: the group
//   Array       operands: the elements, token: the group
//   Repeat      operands: [element, length], token: the group
//   Macro       path, token: the delimited group
//   Struct      path, qself, token: the brace group (fields not parsed)
//   Block, Unsafe, Const, Async, TryBlock, Loop
//               token: the brace group (statements not parsed)
//   If          operands: [condition, else branch if any], token: the block
//   While       operands: [condition], token: the block
//   ForLoop     operands: [iterated expression], token: the block
//   Match       operands: [scrutinee], token: the arm group
//   Let         operands: [scrutinee] (the pattern is not parsed)
//   Closure     operands: [body]
//   Return, Break, Yield
//               operands: [value] if written
//   Infer       token: `_`
//
// Labels, patterns, closure parameters, blocks and arms are kept only as the
// tokens they cover.
struct Expr {
  ExprKind kind = ExprKind::Verbatim;
  TokenRange range;
  std::vector<Expr> operands;
  const Token* token = nullptr;
  TokenRange op;
  UnaryOp unary_op = UnaryOp::Neg;
  BinaryOp binary_op = BinaryOp::Add;
  bool inclusive = false;
  bool has_start = false;
  bool has_end = false;
  const Token* member = nullptr;
  const Token* mutability = nullptr;
  Box<PathArguments> turbofish;
  std::optional<QSelf> qself;
  Path path;
  Box<Type> type;

  const Expr& operand() const { return operands.front(); }
};

// ----------------------------------------------------------- attributes

enum class MetaForm : std::uint8_t {
  Path,       // #[path]
  List,       // #[path(...)], #[path[...]], #[path{...}]
  NameValue,  // #[path = value]
};

struct Meta {
  TokenRange range;  // the attribute's content: path through group or value
  MetaForm form = MetaForm::Path;
  Path path;
  const Token* group = nullptr;  // List
  const Token* eq = nullptr;     // NameValue
  Box<Expr> value;               // NameValue
};

// An outer attribute #[...]; doc comments arrive as #[doc = r"..."].
struct Attribute {
  TokenRange range;  // "#" and the bracket group
  const Token* pound = nullptr;
  const Token* bracket = nullptr;
  Meta meta;  // inside the bracket group

  tokens::Span content_span() const { return meta.range.span(); }
};

// The first attribute in list form whose path is the identifier `name`
// alone, as `#[repr(...)]` and `#[zarvo(...)]` are looked up; null if none.
const Attribute* first_list_attribute(const std::vector<Attribute>& attrs, std::string_view name);

// One item of an attribute's list: a literal, or a path alone, with "=" and
// an expression, or with a delimited group.
enum class NestedMetaKind : std::uint8_t { Lit, Path, List, NameValue };

struct NestedMeta {
  NestedMetaKind kind = NestedMetaKind::Lit;
  TokenRange range;                // the whole item
  const Token* literal = nullptr;  // Lit: the literal (or true / false)
  Path path;                       // the key: Path, List, NameValue
  const Token* group = nullptr;    // List
  const Token* eq = nullptr;       // NameValue
  Box<Expr> value;                 // NameValue
};

// ----------------------------------------------------------- visibility

enum class VisibilityKind : std::uint8_t {
  Inherited,   // nothing written
  Public,      // pub
  Restricted,  // pub(crate), pub(self), pub(super), pub(in path)
};

struct Visibility {
  VisibilityKind kind = VisibilityKind::Inherited;
  TokenRange range;                 // empty when inherited, unless an empty invisible group stood there
  const Token* group = nullptr;     // Restricted: the parenthesis group
  const Token* in_token = nullptr;  // Restricted: `in`, if written
  Path path;                        // Restricted: crate, self, super, or the path after `in`
};

// ------------------------------------------------------ generic parameters

enum class GenericParamKind : std::uint8_t { Lifetime, Type, Const };

struct GenericParam {
  GenericParamKind kind = GenericParamKind::Type;
  TokenRange range;  // everything written: attributes through the default
  std::vector<Attribute> attrs;
  // The parameter's name: the lifetime's two tokens, or the identifier.
  TokenRange name;
  const Token* ident = nullptr;           // Type, Const: the identifier; Lifetime: the lifetime's
  Lifetime lifetime;                      // Lifetime
  const Token* colon = nullptr;           // before the bounds or the const's type, if written
  std::vector<Lifetime> lifetime_bounds;  // Lifetime
  std::vector<TypeParamBound> bounds;     // Type
  Box<Type> const_type;                   // Const
  const Token* eq = nullptr;              // before the default, if any
  Box<Type> default_type;                 // Type
  Box<Expr> default_value;                // Const

  // The declaration without "=" and the default.
  TokenRange without_default() const { return {range.begin, eq ? eq : range.end}; }
};

enum class WherePredicateKind : std::uint8_t { Lifetime, Type };

struct WherePredicate {
  WherePredicateKind kind = WherePredicateKind::Type;
  TokenRange range;
  std::optional<BoundLifetimes> binder;   // Type: for<'a> in front
  Box<Type> bounded_type;                 // Type
  Lifetime lifetime;                      // Lifetime
  std::vector<Lifetime> lifetime_bounds;  // Lifetime
  std::vector<TypeParamBound> bounds;     // Type
};

struct WhereClause {
  TokenRange range;  // `where` through the last predicate or comma
  std::vector<WherePredicate> predicates;
};

struct Generics {
  TokenRange range;  // "<" to ">", empty when none are written
  std::vector<GenericParam> params;
  std::optional<WhereClause> where_clause;
};

// ------------------------------------------------------ fields and items

struct Field {
  TokenRange range;  // attributes through the type
  std::vector<Attribute> attrs;
  Visibility vis;
  const Token* ident = nullptr;  // Named fields only
  const Token* colon = nullptr;
  Type type;
};

enum class FieldsKind : std::uint8_t { Named, Unnamed, Unit };

struct Fields {
  FieldsKind kind = FieldsKind::Unit;
  const Token* group = nullptr;  // the brace or parenthesis group
  std::vector<Field> fields;
};

struct Variant {
  TokenRange range;  // attributes through the discriminant
  std::vector<Attribute> attrs;
  Visibility vis;  // accepted by the grammar, refused later by the compiler
  const Token* ident = nullptr;
  Fields fields;
  const Token* eq = nullptr;
  std::optional<Expr> discriminant;
};

enum class DataKind : std::uint8_t { Struct, Enum, Union };

struct Data {
  DataKind kind = DataKind::Struct;
  const Token* keyword = nullptr;  // struct, enum or union
  // Struct, Union: the fields (a union's are named).
  Fields fields;
  const Token* semicolon = nullptr;  // Struct: after a tuple or unit struct
  // Enum.
  const Token* brace = nullptr;
  std::vector<Variant> variants;
};

struct DeriveInput {
  std::vector<Attribute> attrs;
  Visibility vis;
  const Token* ident = nullptr;
  Generics generics;
  Data data;
};

}  // namespace zarvo::syntax
