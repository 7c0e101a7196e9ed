/*
 * Derives two identifiers from a struct's name by adding a suffix, and checks each before making a
 * token of it. For MyId they are MyIdIr and my_id_ir.
 */
#include "from_value/structs/names.hpp"

#include <string>

#include "error.hpp"
#include "platform/case.hpp"
#include "platform/lexer.hpp"

namespace zarvo::from_value::structs {

namespace {

tokens::Token generated_name_ident(const tokens::Token& ident, std::string name, std::string_view what) {
  // The check runs on the finished name, suffix included. The message quotes the struct's name as
  // written, with any r# kept.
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
  return generated_name_ident(ident, case_conv::to_snake(tokens::unraw(ident.text)) + "_ir", "module name");
}

}  // namespace zarvo::from_value::structs
