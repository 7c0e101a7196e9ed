#include "platform/diagnostics.hpp"

#include "platform/literal.hpp"

namespace zarvo::diagnostics {

using tokens::Spacing;
using tokens::Token;
using tokens::TokenStream;

void abort(Diagnostic diagnostic) { throw Aborted{std::move(diagnostic)}; }

TokenStream compile_error(std::string_view text, tokens::Span span) {
  const tokens::SpanId start = span.first;
  const tokens::SpanId end = span.last;
  // Bare, because `::core` names the crate's own root in edition 2015 and a
  // path with the user's spans resolves there; the compiler finds
  // `compile_error!` in every edition, no_std too. A user's own macro of
  // that name would shadow it.
  TokenStream out;
  out.push_back(Token::ident("compile_error", start));
  out.push_back(Token::punct('!', Spacing::Alone, start));
  out.push_back(Token::group(tokens::Delimiter::Brace, {Token::literal(literal::string(text), end)}, end));
  return out;
}

TokenStream compile_errors(const Diagnostic& diagnostic) {
  TokenStream out = compile_error(diagnostic.text, diagnostic.span);
  if (diagnostic.secondary) {
    tokens::append(out, compile_error(diagnostic.secondary->text, diagnostic.secondary->span));
  }
  return out;
}

TokenStream internal_failure(std::string_view derive, std::string_view what) noexcept {
  try {
    std::string text(derive);
    text += ": the derive failed internally: ";
    text += what;
    return compile_error(text, tokens::Span::call_site());
  } catch (...) {
    // Building the message can itself run out of memory, and an exception leaving a noexcept
    // function would end the process.
    return {};
  }
}

}  // namespace zarvo::diagnostics
