// The names that a newtype's generated code gives its intermediate type and
// the module that holds it.
#pragma once

#include "platform/tokens.hpp"

namespace zarvo::from_value::structs {

// The struct's name followed by "Ir", at the call site. A raw identifier
// gives its name without "r#", which "Ir" makes an ordinary identifier.
tokens::Token intermediate_ident(const tokens::Token& ident);

// The snake case of the struct's name (without "r#") followed by "_ir", at
// the call site. The snake case drops leading underscores, so `_1st` gives
// "1st"; a name that would start with a digit gets one "_" before it
// ("_1st_ir"). A name that still gives no identifier raises and aborts with
// a compile error at the struct's name.
tokens::Token intermediate_module(const tokens::Token& ident);

// The private type alias through which the generic function form's
// intermediate names the field type: "__" + the module's name + "_field".
// It ends in neither "Ir" nor "_ir", so it meets no other generated name.
tokens::Token intermediate_field_alias(const tokens::Token& module);

}  // namespace zarvo::from_value::structs
