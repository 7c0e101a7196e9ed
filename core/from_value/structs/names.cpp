/*
 * Derives the generated names from the struct's own name, without any raw prefix. The type and
 * module names are checked before they become tokens, and the alias is built from the finished
 * module name.
 */
#include "from_value/structs/names.hpp"

#include <string>

#include "error.hpp"
#include "platform/case.hpp"
#include "platform/lexer.hpp"

namespace zarvo::from_value::structs {

namespace {

tokens::Token generated_name_ident(const tokens::Token& ident, std::string name, std::string_view what) {
  if (!lexer::is_identifier(name)) {
    error::raise_message("the struct name `" + ident.text + "` gives the " + std::string(what) + " `" + name +
                             "`, which is not an identifier",
                         ident.whole_span());
  }
  return tokens::Token::ident(name);
}

}  // namespace

tokens::Token intermediate_ident(const tokens::Token& ident) {
  return generated_name_ident(ident, std::string(tokens::unraw(ident.text)) + "Ir", "intermediate type name");
}

tokens::Token intermediate_module(const tokens::Token& ident) {
  // The suffix is added before the first character is looked at, so the start is fixed on the
  // complete name. UserId gives "user_id_ir".
  std::string name = lexer::with_identifier_start(case_conv::to_snake(tokens::unraw(ident.text)) + "_ir");
  return generated_name_ident(ident, std::move(name), "module name");
}

tokens::Token intermediate_field_alias(const tokens::Token& module) {
  // No check is needed: a valid module name stays an identifier with these additions, as in
  // "__user_id_ir_field".
  return tokens::Token::ident("__" + module.text + "_field");
}

}  // namespace zarvo::from_value::structs
