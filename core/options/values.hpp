// Option values that remember where they were written.
#pragma once

#include <string>

#include "platform/tokens.hpp"

namespace zarvo::options {

// A flag with the span of its key (written bare) or of its value (written
// with "="); absent, false at the call site.
struct SpannedFlag {
  bool value = false;
  tokens::Span span = tokens::Span::call_site();
};

struct SpannedString {
  std::string value;
  tokens::Span span;
};

// A path as the reader took it: its own tokens when written bare, tokens
// lexed from the string (with the string's span) when written as a string.
struct SpannedPath {
  tokens::TokenStream path;
  tokens::Span span;
};

}  // namespace zarvo::options
