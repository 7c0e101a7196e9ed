#include "options/reader.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "platform/keywords.hpp"
#include "platform/lexer.hpp"
#include "platform/literal.hpp"
#include "platform/parser.hpp"
#include "platform/printer.hpp"

namespace zarvo::options {

namespace {

using Value =
    std::variant<bool, SpannedFlag, std::string, SpannedString, SpannedPath, Crate, RenameAll, Bound>;

// Values read, one slot per key in declared order, empty where a key was not
// given; or the error that holds every problem.
using Values = std::vector<std::optional<Value>>;

using meta::ReaderError;
using syntax::Expr;
using syntax::ExprKind;
using syntax::NestedMeta;
using syntax::NestedMetaKind;
using ValueResult = Result<Value, ReaderError>;

constexpr std::string_view attribute_path = "zarvo";

ReaderError reader_parse_error(const syntax::ParseError& error) {
  return ReaderError::custom(error.message).with_span(error.span);
}

// The crate identifier is written as one plain identifier, so a name that
// is not one is refused here, at the string, rather than as broken code
// later. A raw identifier can't start a path to a crate.
std::optional<ReaderError> reader_crate_name_refusal(std::string_view text) {
  using from_value::enums::attrs::container::refuse_crate_name;
  if (auto refusal = refuse_crate_name(text)) return refusal;
  // Every edition's keywords but those that start a module path: `crate`
  // names the runtime library when it is the crate being compiled.
  const bool keyword = keywords::is_keyword_in_any_edition(text) && !keywords::is_module_path_keyword(text);
  if (text.starts_with("r#") || keyword) return ReaderError::unknown_value(text);
  return std::nullopt;
}

// The parse is only a check: its result is dropped and the lexed tokens are kept. Text that fails
// to lex and text that lexes but is no path, such as `1 + 2`, get the same error.
ValueResult reader_path_from_text(const std::string& text, const tokens::Token& literal, tokens::Span span) {
  auto lexed = lexer::lex(text, literal.span);
  auto* stream = std::get_if<tokens::TokenStream>(&lexed);
  if (!stream || !parser::parse_path(*stream).ok()) return ReaderError::unknown_value(text);
  return Value(SpannedPath{std::move(*stream), span});
}

// Widens a typed result to the variant result, moving out whichever of error or value it holds.
template <class T>
ValueResult reader_lift(Result<T, ReaderError> result) {
  if (!result.ok()) return std::move(result).error();
  return Value(std::move(result).value());
}

// A string literal's value, read by the key's kind. `span` is the value's.
ValueResult reader_string(const std::string& text, const tokens::Token& literal, tokens::Span span,
                          ValueKind kind) {
  switch (kind) {
    case ValueKind::Flag:
    case ValueKind::SpannedFlag: {
      if (text != "true" && text != "false") return ReaderError::unknown_value(text);
      const bool value = text == "true";
      if (kind == ValueKind::Flag) return Value(value);
      return Value(SpannedFlag{value, span});
    }
    case ValueKind::String: return Value(text);
    case ValueKind::SpannedString: return Value(SpannedString{text, span});
    case ValueKind::SpannedPath: return reader_path_from_text(text, literal, span);
    case ValueKind::Crate:
      if (auto refusal = reader_crate_name_refusal(text)) return *std::move(refusal);
      return Value(Crate::from_text(text));
    case ValueKind::RenameAll: return reader_lift(RenameAll::from_text(text));
    case ValueKind::Bound: return reader_lift(Bound::from_text(text));
  }
  return ReaderError::unexpected_type("unknown");
}

// For literals that no key kind accepts: `key = 5` is reported as an unexpected "int".
std::string_view reader_literal_kind_name(literal::Kind kind) {
  switch (kind) {
    case literal::Kind::ByteStr: return "byte string";
    case literal::Kind::CStr: return "unknown";
    case literal::Kind::Char: return "char";
    case literal::Kind::Byte: return "byte";
    case literal::Kind::Int: return "int";
    case literal::Kind::Float: return "float";
    case literal::Kind::Str:   // read as a value before a kind is named
    case literal::Kind::Bool:  // arrives as an identifier
      break;
  }
  return "verbatim";
}

// `true` and `false` arrive as identifiers, every other literal as one
// literal token.
ValueResult reader_literal(const tokens::Token& literal, tokens::Span span, ValueKind kind) {
  if (literal.is_ident()) {
    // Any identifier but `true` reads as false, so callers must pass only the two boolean ones.
    const bool value = literal.text == "true";
    if (kind == ValueKind::Flag) return Value(value);
    if (kind == ValueKind::SpannedFlag) return Value(SpannedFlag{value, span});
    // An unquoted boolean fits flag keys alone. In quotes it goes through reader_string, where a
    // String key takes it as plain text.
    return ReaderError::unexpected_type("bool");
  }
  const std::optional<literal::Kind> literal_kind = literal::kind_of(literal.text);
  if (!literal_kind) return ReaderError::unexpected_type("verbatim");
  if (*literal_kind == literal::Kind::Str) {
    const std::optional<std::string> text = literal::string_value(literal.text);
    // A string token whose contents can't be decoded is reported like a token of no known literal
    // kind.
    if (!text) return ReaderError::unexpected_type("verbatim");
    return reader_string(*text, literal, span, kind);
  }
  return ReaderError::unexpected_type(reader_literal_kind_name(*literal_kind));
}

ValueResult reader_name_value(const NestedMeta& item, ValueKind kind) {
  const Expr& written = *item.value;
  const tokens::Span span = written.range.span();
  // Groups are peeled off, however deeply nested, to reach the expression inside. `span` was taken
  // before that, so a stored value keeps the span of the expression as written, while errors below
  // point at the peeled one.
  const Expr* expr = &written;
  while (expr->kind == ExprKind::Group) expr = &expr->operand();

  if (expr->kind == ExprKind::Lit) {
    auto result = reader_literal(*expr->token, span, kind);
    if (!result.ok()) return std::move(result).error().with_span(expr->token->whole_span());
    return result;
  }
  // An unquoted path fits SpannedPath keys alone. For a Crate or String key, `key = foo` falls
  // through to the error below; the name has to be in quotes.
  if (expr->kind == ExprKind::Path && kind == ValueKind::SpannedPath) {
    return Value(SpannedPath{expr->range.to_stream(), span});
  }
  return ReaderError::unexpected_type(syntax::kind_name(expr->kind)).with_span(expr->range.span());
}

// Word- and list-form refusals get the item's span from the key locator.
ValueResult reader_value(const NestedMeta& item, ValueKind kind) {
  switch (item.kind) {
    case NestedMetaKind::Path:
      if (kind == ValueKind::Flag) return Value(true);
      if (kind == ValueKind::SpannedFlag) return Value(SpannedFlag{true, item.range.span()});
      return ReaderError::unsupported_format("word");
    case NestedMetaKind::List: {
      auto items = parser::parse_nested_meta_list(item.group->stream);
      if (!items.ok()) return reader_parse_error(items.error());
      return ReaderError::unsupported_format("list");
    }
    case NestedMetaKind::NameValue: return reader_name_value(item, kind);
    case NestedMetaKind::Lit: break;
  }
  return ReaderError::unsupported_format("literal");
}

// What one read keeps across the attributes it covers.
class ReadState {
 public:
  explicit ReadState(std::span<const KeySpec> keys)
      : keys_(keys), seen_(keys.size(), false), values_(keys.size()) {
    for (const KeySpec& key : keys) names_.push_back(key.name);
  }

  void record(ReaderError error) { errors_.push(std::move(error)); }

  void read_item(const NestedMeta& item) {
    const tokens::Span item_span = item.range.span();
    if (item.kind == NestedMetaKind::Lit) {
      record(ReaderError::unsupported_format("literal").with_span(item.literal->whole_span()));
      return;
    }
    const std::string key = printer::path_key(item.path);
    const auto found = std::find(names_.begin(), names_.end(), key);
    if (found == names_.end()) {
      record(ReaderError::unknown_field(key, names_).with_span(item_span));
      return;
    }
    const auto index = static_cast<std::size_t>(found - names_.begin());
    if (seen_[index]) {
      record(ReaderError::duplicate_field(key).with_span(item_span));
      return;
    }
    seen_[index] = true;
    auto value = reader_value(item, keys_[index].kind);
    if (value.ok()) {
      values_[index] = std::move(value).value();
    } else {
      record(std::move(value).error().with_span(item_span).at(keys_[index].name));
    }
  }

  void read_items(const std::vector<NestedMeta>& items) {
    for (const NestedMeta& item : items) read_item(item);
  }

  // Callable only on an rvalue because it moves the errors and values out; the state must not be
  // used afterwards. One recorded error withholds all the values, even those that were read well.
  Result<Values, ReaderError> finish() && {
    if (auto error = std::move(errors_).finish()) return *std::move(error);
    return std::move(values_);
  }

 private:
  // Borrowed, as are the views in names_: the caller's key table must outlive this object.
  std::span<const KeySpec> keys_;
  std::vector<std::string_view> names_;
  // Kept apart from values_, where a refused value looks the same as a key that was never given.
  std::vector<bool> seen_;
  Values values_;
  meta::Accumulator errors_;
};

// Moves one value into the field its key fills; the key's kind tells the
// field's type.
void reader_store(ValueKind kind, Value&& value, void* slot) {
  switch (kind) {
    case ValueKind::Flag: *static_cast<bool*>(slot) = std::get<bool>(value); break;
    case ValueKind::SpannedFlag:
      *static_cast<SpannedFlag*>(slot) = std::get<SpannedFlag>(std::move(value));
      break;
    case ValueKind::String:
      *static_cast<std::optional<std::string>*>(slot) = std::get<std::string>(std::move(value));
      break;
    case ValueKind::SpannedString:
      *static_cast<std::optional<SpannedString>*>(slot) = std::get<SpannedString>(std::move(value));
      break;
    case ValueKind::SpannedPath:
      *static_cast<std::optional<SpannedPath>*>(slot) = std::get<SpannedPath>(std::move(value));
      break;
    case ValueKind::Crate: *static_cast<Crate*>(slot) = std::get<Crate>(std::move(value)); break;
    case ValueKind::RenameAll:
      *static_cast<std::optional<RenameAll>*>(slot) = std::get<RenameAll>(std::move(value));
      break;
    case ValueKind::Bound:
      *static_cast<std::optional<Bound>*>(slot) = std::get<Bound>(std::move(value));
      break;
  }
}

// Stores a clean read's values and fills the absent keys.
std::optional<ReaderError> reader_finish(Result<Values, ReaderError> read, std::span<const KeySpec> keys,
                                         std::span<void* const> slots) {
  if (!read.ok()) return std::move(read).error();
  Values& values = read.value();
  // Values, keys and slots run in parallel. Nothing checks the lengths, so `slots` must hold at
  // least as many entries as `keys`.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (values[i]) {
      reader_store(keys[i].kind, std::move(*values[i]), slots[i]);
    } else if (keys[i].kind == ValueKind::Crate) {
      *static_cast<Crate*>(slots[i]) = Crate::default_crate();
    }
  }
  return std::nullopt;
}

Result<Values, meta::ReaderError> read_values(const std::vector<syntax::Attribute>& attrs,
                                              std::span<const KeySpec> keys) {
  // One state covers all the attributes, so a key given once in each of two `zarvo` attributes is
  // a duplicate, just as it is within one list.
  ReadState state(keys);
  for (const syntax::Attribute& attr : attrs) {
    const syntax::Meta& meta = attr.meta;
    if (!meta.path.is_ident(attribute_path)) continue;
    if (meta.form == syntax::MetaForm::NameValue) {
      state.record(ReaderError::name_value_unsupported(attribute_path).with_span(attr.content_span()));
      continue;
    }
    // A bare `zarvo` holds no items and is accepted as if it were absent. Both form tests must
    // stay ahead of the use of meta.group below.
    if (meta.form == syntax::MetaForm::Path) continue;
    auto items = parser::parse_nested_meta_list(meta.group->stream);
    // An unreadable list loses only its own items; later attributes are still read, so their
    // problems join the same error.
    if (!items.ok()) {
      state.record(reader_parse_error(items.error()));
      continue;
    }
    state.read_items(items.value());
  }
  return std::move(state).finish();
}

}  // namespace

std::optional<meta::ReaderError> read_into(const std::vector<syntax::Attribute>& attrs,
                                           std::span<const KeySpec> keys, std::span<void* const> slots) {
  return reader_finish(read_values(attrs, keys), keys, slots);
}

std::optional<meta::ReaderError> read_list_into(const std::vector<syntax::NestedMeta>& items,
                                                std::span<const KeySpec> keys, std::span<void* const> slots) {
  // No attribute name is tested here: the caller has already chosen the list.
  ReadState state(keys);
  state.read_items(items);
  return reader_finish(std::move(state).finish(), keys, slots);
}

// A vector of empty values stands for a clean read that found no keys, so this shares
// reader_finish with the real reads. It can't yield an error, which is why the result is dropped.
void fill_defaults(std::span<const KeySpec> keys, std::span<void* const> slots) {
  (void)reader_finish(Values(keys.size()), keys, slots);
}

}  // namespace zarvo::options
