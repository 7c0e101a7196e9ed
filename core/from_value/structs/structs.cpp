#include "from_value/structs/structs.hpp"

#include <stdexcept>

namespace zarvo::from_value::structs {

// Placeholder until the builder lands: an honest compile error, never output
// that looks like success.
Result<tokens::TokenStream, error::Error> impl_from_value_for_struct(const std::vector<syntax::Attribute>&, const tokens::Token&,
                                              const syntax::Generics&, const tokens::Token&, const syntax::Fields&) {
  throw std::logic_error("deriving for tuple structs is not built yet");
}

}  // namespace zarvo::from_value::structs
