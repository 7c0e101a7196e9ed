/*
 * Generates the two implementations of a row struct: its name constants, and the function that
 * builds it from a row. emit first gathers a RowField per field, then makes a take statement and
 * an initializer from each. The generated function takes and converts the values in field order
 * and builds the struct only after the last one succeeded, so a failure can still put everything
 * back. The helpers for conversion, rollback and initializer each branch on the field's options
 * and must agree on what the local variable holds.
 */
#include <optional>
#include <string>
#include <vector>

#include "error.hpp"
#include "from_row/structs/generic_struct.hpp"
#include "generics.hpp"
#include "platform/case.hpp"
#include "platform/lexer.hpp"
#include "platform/literal.hpp"
#include "platform/printer.hpp"
#include "platform/quote.hpp"

namespace zarvo::from_row::structs {

namespace {

// One field as the generated statements use it.
struct RowField {
  // The two references point into the vectors GenericStruct borrows, so a RowField must not
  // outlive them. The name, literal and type are its own.
  const syntax::Field& field;
  const attrs::field::Zarvo& options;
  std::string column_name;
  tokens::Token column;  // the column name's literal, at the field's identifier
  tokens::TokenStream type;

  const tokens::Token& ident() const { return *field.ident; }
};

// The field's name without its raw prefix; `rename_all` applies to it,
// `rename` replaces whatever that gives.
std::string row_column_name(const syntax::Field& field, const attrs::field::Zarvo& options,
                            const std::optional<attrs::container::RenameAll>& rename_all) {
  // The order decides who wins: a field `r#type` starts as `type`, rename_all may change that, and
  // a rename of "kind" ends as `kind` either way.
  std::string name(tokens::unraw(field.ident->text));
  if (rename_all) name = rename_all->rename(name);
  if (options.rename) name = *options.rename;
  return name;
}

// With no parameters the stream is empty, and the #IG marker leaves nothing in the output.
tokens::TokenStream row_impl_generics(const syntax::Generics& generics) {
  if (generics.params.empty()) return {};
  return quote::quote("<#PARAMS>", {{"PARAMS", generics::impl_generics(generics)}});
}

tokens::TokenStream row_type_generics(const syntax::Generics& generics) {
  if (generics.params.empty()) return {};
  return quote::quote("<#NAMES>", {{"NAMES", generics::type_generics(generics)}});
}

// Only `bound` gives where-clause items; the struct's own clause is never
// copied.
tokens::TokenStream row_where_clause(const std::optional<attrs::container::Bound>& bound) {
  if (!bound) return {};
  tokens::TokenStream predicates;
  bound->print_predicates(predicates);
  return quote::quote("where #PREDICATES", {{"PREDICATES", predicates}});
}

tokens::TokenStream table_name_constant(const std::optional<options::SpannedString>& table_name) {
  if (!table_name) return {};
  // The literal carries the span of the option's value, so a compile error about it points into
  // the attribute.
  tokens::Token name = tokens::Token::literal(literal::string(table_name->value), table_name->span.first);
  return quote::quote("const TABLE_NAME: & 'static str = #NAME;", {{"NAME", name}});
}

// Named after the field, never after its column; both tokens carry the
// field's first span, since an output token keeps one.
tokens::TokenStream name_constant(const RowField& row_field) {
  // A field `user_name` renamed to "login" gives USER_NAME_FIELD with the value "login". The
  // suffix is added before the check, so the whole constant name is tested.
  std::string_view field_name = tokens::unraw(row_field.ident().text);
  std::string constant = case_conv::to_shouty_snake(field_name) + "_FIELD";
  if (!lexer::is_identifier(constant)) {
    error::raise_message("field `" + row_field.ident().text + "` gives the constant name `" + constant +
                             "`, which is not an identifier",
                         row_field.field.range.span());
  }
  tokens::SpanId span = row_field.field.range.span().first;
  tokens::Token name = tokens::Token::ident(constant, span);
  tokens::Token column = tokens::Token::literal(literal::string(row_field.column_name), span);
  return quote::quote("const #NAME: & 'static str = #COLUMN;", {{"NAME", name}, {"COLUMN", column}});
}

// The type a converted value has while it can still be undone. For `json` it is the wrapper's
// intermediate, which is why rollback calls `.rollback()` and the initializer takes `.commit().0`.
tokens::TokenStream field_intermediate_type(const tokens::Token& krate, const RowField& row_field) {
  if (row_field.options.json.value) {
    return quote::quote("<#C::Deserialized<#T> as FromValue>::Intermediate", {{"C", krate}, {"T", row_field.type}});
  }
  return quote::quote("<#T as FromValue>::Intermediate", {{"T", row_field.type}});
}

// The `x` here is the one bound by the `Some(Ok(x))` arm in take_statement, so the two names must
// stay the same. A `deserialize_with` function has to return a Result whose error holds the
// refused value in its field 0, because that arm puts back `e.0`.
tokens::TokenStream value_conversion(const tokens::Token& krate, const RowField& row_field) {
  if (row_field.options.deserialize_with) {
    return quote::quote("#P(x)", {{"P", row_field.options.deserialize_with->path}});
  }
  return quote::quote("<#IT as std::convert::TryFrom<Value>>::try_from(x)",
                      {{"IT", field_intermediate_type(krate, row_field)}});
}

// Puts an earlier field's value back at its column, inside a later field's
// failure branch.
tokens::TokenStream rollback_statement(const RowField& earlier) {
  const tokens::Token& field = earlier.ident();
  tokens::TokenStream value;
  // Undoes what value_conversion produced. With neither `json` nor `serialize_with`, the local
  // must convert into a Value by itself, also when `deserialize_with` made it.
  if (earlier.options.json.value) {
    value = quote::quote("#F.rollback()", {{"F", field}});
  } else if (earlier.options.serialize_with) {
    value = quote::quote("#Q(#F)", {{"Q", earlier.options.serialize_with->path}, {"F", field}});
  } else {
    value = quote::quote("#F.into()", {{"F", field}});
  }
  return quote::quote("row.place(*indexes.get(#L).unwrap(), #V);", {{"L", earlier.column}, {"V", value}});
}

// Takes field k's value out of the row; on failure puts back the refused
// value and every earlier field's, and hands the row back.
tokens::TokenStream take_statement(const tokens::Token& krate, const std::vector<RowField>& row_fields,
                                   std::size_t k) {
  const RowField& row_field = row_fields[k];
  tokens::TokenStream rollbacks;
  // Only fields before k have been taken at this point. Field 0 gets no rollback and field 2 gets
  // two, so 10 fields give 45 such statements in all.
  for (std::size_t j = 0; j < k; ++j) tokens::append(rollbacks, rollback_statement(row_fields[j]));
  // Yields Some with the converted value, or None on failure. A refused value goes back at once,
  // while a missing column has nothing of its own to return. The index lookup may unwrap because
  // the value was just taken from that column.
  tokens::TokenStream arms = quote::quote(
      "Some(Ok(x)) => match #CONV {"
      "    Ok(x) => Some(x),"
      "    Err(e) => {"
      "        row.place(*indexes.get(#L).unwrap(), e.0);"
      "        None"
      "    }"
      "},"
      "Some(_) => unreachable!(\"unable to convert Value to Value\"),"
      "None => None,",
      {{"CONV", value_conversion(krate, row_field)}, {"L", row_field.column}});
  // The rollbacks must stand before the return, which moves the row into the error. On success the
  // local named after the field holds the converted value for later rollbacks and the initializer.
  return quote::quote(
      "let #F = {"
      "    let val = match row.take_opt::<Value, &str>(#L) { #ARMS };"
      "    if let Some(val) = val {"
      "        val"
      "    } else {"
      "        #RB"
      "        return Err(FromRowError(row));"
      "    }"
      "};",
      {{"F", row_field.ident()},
       {"L", row_field.column},
       quote::Hole::once("ARMS", std::move(arms)),
       quote::Hole::once("RB", std::move(rollbacks))});
}

// Runs after every take succeeded, so committing can no longer clash with a rollback. A
// `deserialize_with` result is used as it is, so that function must give the field's own type;
// otherwise the intermediate is converted into it.
tokens::TokenStream field_initializer(const RowField& row_field) {
  const tokens::Token& field = row_field.ident();
  if (row_field.options.json.value) return quote::quote("#F: #F.commit().0,", {{"F", field}});
  if (row_field.options.deserialize_with) return quote::quote("#F,", {{"F", field}});
  return quote::quote("#F: <<#T as FromValue>::Intermediate as std::convert::Into<#T>>::into(#F),",
                      {{"F", field}, {"T", row_field.type}});
}

}  // namespace

void GenericStruct::emit(tokens::TokenStream& out) const {
  const tokens::Token krate = from_value::enums::attrs::container::crate_ident(attrs.crate_name);
  const tokens::TokenStream impl_generics = row_impl_generics(generics);
  const tokens::TokenStream type_generics = row_type_generics(generics);
  const tokens::TokenStream where_clause = row_where_clause(attrs.bound);
  const tokens::TokenStream table_name = table_name_constant(attrs.table_name);

  std::vector<RowField> row_fields;
  row_fields.reserve(fields.size());
  // Fields and their option records are matched by index, so both vectors must have the same
  // length and order.
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const syntax::Field& field = fields[k];
    std::string column_name = row_column_name(field, field_attrs[k], attrs.rename_all);
    // The literal is made before the next statement moves the name away.
    tokens::Token column = tokens::Token::literal(literal::string(column_name), field.ident->span);
    row_fields.push_back({field, field_attrs[k], std::move(column_name), std::move(column),
                          printer::to_tokens(field.type)});
  }

  tokens::TokenStream takes;
  for (std::size_t k = 0; k < row_fields.size(); ++k) tokens::append(takes, take_statement(krate, row_fields, k));
  tokens::TokenStream initializers;
  for (const RowField& row_field : row_fields) tokens::append(initializers, field_initializer(row_field));

  // Both implementations are collected here and appended at the end, so an abort in name_constant
  // leaves `out` untouched.
  tokens::TokenStream items;
  tokens::TokenStream constants = table_name;
  for (const RowField& row_field : row_fields) tokens::append(constants, name_constant(row_field));
  quote::quote_into(items, "impl #IG #S #TG #W { #CONSTANTS }",
                    {{"IG", impl_generics},
                     {"S", ident},
                     {"TG", type_generics},
                     {"W", where_clause},
                     {"CONSTANTS", constants}});
  // The `use` lines in the body are what let the take statements write Value and FromRowError
  // without the crate's name. The index map is built before the first take, since each rollback
  // looks up its column's position there.
  quote::quote_into(items,
                    "impl #IG #C::prelude::FromRow for #S #TG #W {"
                    "    fn from_row_opt(mut row: #C::Row,) -> std::result::Result<Self, #C::FromRowError>"
                    "    where"
                    "        Self: Sized,"
                    "    {"
                    "        use #C::prelude::*;"
                    "        use #C::Value;"
                    "        use #C::FromRowError;"
                    "        let columns = row.columns();"
                    "        let indexes = columns.iter().enumerate().fold(std::collections::HashMap::new(),"
                    "            |mut acc, (i, col)| {"
                    "                acc.insert(col.name_str(), i);"
                    "                acc"
                    "            },"
                    "        );"
                    "        #TAKES"
                    "        Ok(Self { #INITIALIZERS })"
                    "    }"
                    "}",
                    {{"IG", impl_generics},
                     {"C", krate},
                     {"S", ident},
                     {"TG", type_generics},
                     {"W", where_clause},
                     quote::Hole::once("TAKES", std::move(takes)),
                     quote::Hole::once("INITIALIZERS", std::move(initializers))});
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_row::structs
