// Error diagnostics, abort, and the entry wrapper that turns a raised
// diagnostic, or any failure inside the core, into compile errors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/tokens.hpp"

namespace zarvo::diagnostics {

struct Secondary {
  std::string text;
  tokens::Span span;
};

struct Diagnostic {
  std::string text;
  tokens::Span span;  // the call site when it has none
  std::optional<Secondary> secondary;
};

// Thrown by `abort` and caught only by `run`.
struct Aborted {
  Diagnostic diagnostic;
};

[[noreturn]] void abort(Diagnostic diagnostic);

// A `compile_error!` invocation whose path carries the first span of the
// range and whose group the last, so the compiler marks the whole range.
tokens::TokenStream compile_error(std::string_view text, tokens::Span span);

// The compile errors of one diagnostic: its own, then its secondary error's.
tokens::TokenStream compile_errors(const Diagnostic& diagnostic);

// Runs a body once. Its tokens are returned as they are; a raised diagnostic
// gives its compile errors instead; any other failure gives one compile error
// at the call site naming the derive and what failed.
template <class Body>
tokens::TokenStream run(std::string_view derive, Body&& body) noexcept;

tokens::TokenStream internal_failure(std::string_view derive, std::string_view what) noexcept;

}  // namespace zarvo::diagnostics

#include <exception>
#include <new>

namespace zarvo::diagnostics {

template <class Body>
tokens::TokenStream run(std::string_view derive, Body&& body) noexcept {
  try {
    try {
      return body();
    } catch (const Aborted& aborted) {
      return compile_errors(aborted.diagnostic);
    } catch (const std::bad_alloc&) {
      return internal_failure(derive, "out of memory");
    } catch (const std::exception& e) {
      return internal_failure(derive, e.what());
    } catch (...) {
      return internal_failure(derive, "unknown exception");
    }
  } catch (...) {
    return {};
  }
}

}  // namespace zarvo::diagnostics
