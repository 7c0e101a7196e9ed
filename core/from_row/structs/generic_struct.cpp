#include "from_row/structs/generic_struct.hpp"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.hpp"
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
  std::string name(tokens::unraw(field.ident->text));
  if (rename_all) name = rename_all->rename(name);
  if (options.rename) name = *options.rename;
  return name;
}

// The names that `from_row_opt` binds for itself. They take the mixed-site
// span, so a field's local of the same name neither hides one of them from
// later statements nor is hidden by one: a field named `row`, `indexes` or
// `val` is taken and put back like any other.
constexpr std::string_view row_locals[] = {"row", "columns", "indexes", "val", "acc", "i", "col", "x", "e"};

// Every runtime and standard item is named by its full path and nothing is
// imported, so the field types and the user's paths, which stand in the same
// body, mean what they mean beside the struct.
tokens::TokenStream row_code(quote::Template templ, std::initializer_list<quote::Hole> holes = {}) {
  return quote::quote(templ, holes, row_locals);
}

tokens::TokenStream row_impl_generics(const syntax::Generics& generics) {
  if (generics.params.empty()) return {};
  return quote::quote("<#params>", {{"params", generics::impl_generics(generics)}});
}

tokens::TokenStream row_type_generics(const syntax::Generics& generics) {
  if (generics.params.empty()) return {};
  return quote::quote("<#names>", {{"names", generics::type_generics(generics)}});
}

// Only `bound` gives where-clause items; the struct's own clause is never
// copied.
tokens::TokenStream row_where_clause(const std::optional<attrs::container::Bound>& bound) {
  if (!bound) return {};
  tokens::TokenStream predicates;
  bound->print_predicates(predicates);
  return quote::quote("where #bound_predicates", {{"bound_predicates", predicates}});
}

tokens::TokenStream table_name_constant(const std::optional<options::SpannedString>& table_name) {
  if (!table_name) return {};
  tokens::Token name = tokens::Token::literal(literal::string(table_name->value), table_name->span.first);
  return quote::quote("const TABLE_NAME: & 'static str = #table_name;", {{"table_name", name}});
}

// The constant's name: the field's name in shouty snake case with "_FIELD",
// and an underscore in front where that would begin with a digit (a field
// `_11` gives `_11_FIELD`).
std::string row_constant_name(std::string_view field_name) {
  return lexer::with_identifier_start(case_conv::to_shouty_snake(field_name) + "_FIELD");
}

// Named after the field, never after its column; both tokens carry the
// field's first span, since an output token keeps one.
tokens::TokenStream name_constant(const RowField& row_field) {
  std::string constant = row_constant_name(tokens::unraw(row_field.ident().text));
  // No field name is known to get here since the underscore rule; the check
  // keeps a name the compiler would refuse from reaching it.
  if (!lexer::is_identifier(constant)) {
    error::raise_message("field `" + row_field.ident().text + "` gives the constant name `" + constant +
                             "`, which is not an identifier",
                         row_field.field.range.span());
  }
  tokens::SpanId span = row_field.field.range.span().first;
  tokens::Token name = tokens::Token::ident(constant, span);
  tokens::Token column = tokens::Token::literal(literal::string(row_field.column_name), span);
  return quote::quote("const #constant: & 'static str = #column;", {{"constant", name}, {"column", column}});
}

tokens::TokenStream field_intermediate_type(const tokens::Token& krate, const RowField& row_field) {
  if (row_field.options.json.value) {
    return quote::quote("<#krate::Deserialized<#field_type> as #krate::prelude::FromValue>::Intermediate",
                        {{"krate", krate}, {"field_type", row_field.type}});
  }
  return quote::quote("<#field_type as #krate::prelude::FromValue>::Intermediate",
                      {{"krate", krate}, {"field_type", row_field.type}});
}

tokens::TokenStream value_conversion(const tokens::Token& krate, const RowField& row_field) {
  if (row_field.options.deserialize_with) {
    return row_code("#deserialize_with(x)", {{"deserialize_with", row_field.options.deserialize_with->path}});
  }
  return row_code("<#intermediate as std::convert::TryFrom<#krate::Value>>::try_from(x)",
                  {{"intermediate", field_intermediate_type(krate, row_field)}, {"krate", krate}});
}

// Puts an earlier field's value back at its column, inside a later field's
// failure branch.
tokens::TokenStream rollback_statement(const RowField& earlier) {
  const tokens::Token& field = earlier.ident();
  tokens::TokenStream value;
  if (earlier.options.json.value) {
    value = quote::quote("#field.rollback()", {{"field", field}});
  } else if (earlier.options.serialize_with) {
    value = quote::quote("#serialize_with(#field)",
                         {{"serialize_with", earlier.options.serialize_with->path}, {"field", field}});
  } else {
    value = quote::quote("#field.into()", {{"field", field}});
  }
  return row_code("row.place(*indexes.get(#column).unwrap(), #value);",
                  {{"column", earlier.column}, {"value", value}});
}

// Takes field k's value out of the row; on failure puts back the refused
// value and every earlier field's, and hands the row back.
tokens::TokenStream take_statement(const tokens::Token& krate, const std::vector<RowField>& row_fields,
                                   std::size_t k) {
  const RowField& row_field = row_fields[k];
  tokens::TokenStream rollbacks;
  for (std::size_t j = 0; j < k; ++j) tokens::append(rollbacks, rollback_statement(row_fields[j]));
  tokens::TokenStream arms = row_code(
      "Some(Ok(x)) => match #conversion {"
      "    Ok(x) => Some(x),"
      "    Err(e) => {"
      "        row.place(*indexes.get(#column).unwrap(), e.0);"
      "        None"
      "    }"
      "},"
      "Some(_) => unreachable!(\"unable to convert Value to Value\"),"
      "None => None,",
      {{"conversion", value_conversion(krate, row_field)}, {"column", row_field.column}});
  return row_code(
      "let #field = {"
      "    let val = match row.take_opt::<#krate::Value, &str>(#column) { #arms };"
      "    if let Some(val) = val {"
      "        val"
      "    } else {"
      "        #rollbacks"
      "        return Err(#krate::FromRowError(row));"
      "    }"
      "};",
      {{"field", row_field.ident()},
       {"krate", krate},
       {"column", row_field.column},
       quote::Hole::once("arms", std::move(arms)),
       quote::Hole::once("rollbacks", std::move(rollbacks))});
}

tokens::TokenStream field_initializer(const tokens::Token& krate, const RowField& row_field) {
  const tokens::Token& field = row_field.ident();
  if (row_field.options.json.value) return quote::quote("#field: #field.commit().0,", {{"field", field}});
  if (row_field.options.deserialize_with) return quote::quote("#field,", {{"field", field}});
  return quote::quote(
      "#field: <<#field_type as #krate::prelude::FromValue>::Intermediate"
      "    as std::convert::Into<#field_type>>::into(#field),",
      {{"field", field}, {"field_type", row_field.type}, {"krate", krate}});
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
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const syntax::Field& field = fields[k];
    std::string column_name = row_column_name(field, field_attrs[k], attrs.rename_all);
    tokens::Token column = tokens::Token::literal(literal::string(column_name), field.ident->span);
    row_fields.push_back(
        {field, field_attrs[k], std::move(column_name), std::move(column), printer::to_tokens(field.type)});
  }

  tokens::TokenStream takes;
  for (std::size_t k = 0; k < row_fields.size(); ++k)
    tokens::append(takes, take_statement(krate, row_fields, k));
  tokens::TokenStream initializers;
  for (const RowField& row_field : row_fields)
    tokens::append(initializers, field_initializer(krate, row_field));

  tokens::TokenStream items;
  tokens::TokenStream constants = table_name;
  for (const RowField& row_field : row_fields) tokens::append(constants, name_constant(row_field));
  quote::quote_into(items, "impl #impl_generics #struct_name #type_generics #where_clause { #constants }",
                    {{"impl_generics", impl_generics},
                     {"struct_name", ident},
                     {"type_generics", type_generics},
                     {"where_clause", where_clause},
                     {"constants", constants}});
  tokens::append(
      items,
      row_code("impl #impl_generics #krate::prelude::FromRow for #struct_name #type_generics #where_clause {"
               "    fn from_row_opt(mut row: #krate::Row,) -> std::result::Result<Self, #krate::FromRowError>"
               "    where"
               "        Self: Sized,"
               "    {"
               "        let columns = row.columns();"
               "        let indexes = columns.iter().enumerate().fold(std::collections::HashMap::new(),"
               "            |mut acc, (i, col)| {"
               "                acc.insert(col.name_str(), i);"
               "                acc"
               "            },"
               "        );"
               "        #takes"
               "        Ok(Self { #initializers })"
               "    }"
               "}",
               {{"impl_generics", impl_generics},
                {"krate", krate},
                {"struct_name", ident},
                {"type_generics", type_generics},
                {"where_clause", where_clause},
                quote::Hole::once("takes", std::move(takes)),
                quote::Hole::once("initializers", std::move(initializers))}));
  tokens::append(out, std::move(items));
}

}  // namespace zarvo::from_row::structs
