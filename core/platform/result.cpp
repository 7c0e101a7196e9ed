/*
 * Keeps the throw out of line, so the Result template needs only a declaration.
 */
#include "platform/result.hpp"

#include <stdexcept>

namespace zarvo {

void result_misread() { throw std::logic_error("a result was read for the side it does not hold"); }

}  // namespace zarvo
