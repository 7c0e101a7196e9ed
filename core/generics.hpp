// The generic-parameter lists of generated implementations. Implementations
// cannot have parameter defaults, so headers print each parameter without
// its "=" and default; types name the parameters alone.
#pragma once

#include "platform/syntax.hpp"
#include "platform/tokens.hpp"

namespace zarvo::generics {

// Every parameter as written (attributes and bounds included) but without
// its default, each followed by ",". Empty without parameters.
tokens::TokenStream impl_generics(const syntax::Generics& generics);

// Every parameter's name (a lifetime, or the identifier), each followed by ",".
tokens::TokenStream type_generics(const syntax::Generics& generics);

}  // namespace zarvo::generics
