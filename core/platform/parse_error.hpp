// The error of a failed parse: what was expected, and where.
#pragma once

#include <string>

#include "platform/tokens.hpp"

namespace zarvo::syntax {

struct ParseError {
  std::string message;
  tokens::Span span;
};

}  // namespace zarvo::syntax
