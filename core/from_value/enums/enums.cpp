#include "from_value/enums/enums.hpp"

#include <stdexcept>

namespace zarvo::from_value::enums {

// Placeholder until the builder lands: an honest compile error, never output
// that looks like success.
Result<tokens::TokenStream, error::Error> impl_from_value_for_enum(const std::vector<syntax::Attribute>&, const tokens::Token&,
                                              const syntax::Generics&, const std::vector<syntax::Variant>&) {
  throw std::logic_error("deriving for enums is not built yet");
}

}  // namespace zarvo::from_value::enums
