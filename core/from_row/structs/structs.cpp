#include "from_row/structs/structs.hpp"

#include <stdexcept>

namespace zarvo::from_row::structs {

// Placeholder until the builder lands: an honest compile error, never output
// that looks like success.
Result<tokens::TokenStream, error::Error> impl_from_row_for_struct(const std::vector<syntax::Attribute>&, const tokens::Token&,
                                              const syntax::Generics&, const tokens::Token&, const syntax::Fields&) {
  throw std::logic_error("deriving for row structs is not built yet");
}

}  // namespace zarvo::from_row::structs
