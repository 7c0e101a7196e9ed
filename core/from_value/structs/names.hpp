// The names that a newtype's generated code gives its intermediate type and
// the module that holds it.
#pragma once

#include "platform/tokens.hpp"

namespace zarvo::from_value::structs {

// The struct's name followed by "Ir", at the call site. A raw identifier
// gives its name without "r#", which "Ir" makes an ordinary identifier.
tokens::Token intermediate_ident(const tokens::Token& ident);

// The snake case of the struct's name (without "r#") followed by "_ir", at
// the call site. A name whose snake case starts with a digit gives no
// identifier; that raises and aborts with a compile error at the name.
tokens::Token intermediate_module(const tokens::Token& ident);

}  // namespace zarvo::from_value::structs
