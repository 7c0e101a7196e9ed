#include "platform/quote.hpp"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/keywords.hpp"
#include "platform/lexer.hpp"

namespace zarvo::quote {

using tokens::Spacing;
using tokens::Token;
using tokens::TokenStream;

namespace {

// Re-joins each run of adjacent punctuation by the operators it spells. A
// hole's `#` is part of no operator, so a mark before a hole stands alone.
void join_operators(TokenStream& stream) {
  std::size_t i = 0;
  while (i < stream.size()) {
    if (!stream[i].is_punct()) {
      if (stream[i].is_group()) join_operators(stream[i].stream);
      ++i;
      continue;
    }
    std::size_t last = i;
    while (stream[last].joint() && last + 1 < stream.size() && stream[last + 1].is_punct()) ++last;
    // A lifetime's apostrophe is joint to the name after it, not to a mark.
    if (last == i && stream[i].punct_char() == '\'') {
      ++i;
      continue;
    }
    std::string chars;
    for (std::size_t k = i; k <= last; ++k) chars += stream[k].punct_char();
    for (std::size_t at = 0; at < chars.size();) {
      std::size_t len =
          std::max<std::size_t>(1, keywords::longest_operator(std::string_view(chars).substr(at)).size());
      for (std::size_t k = 0; k < len; ++k) {
        stream[i + at + k].spacing = k + 1 < len ? Spacing::Joint : Spacing::Alone;
      }
      at += len;
    }
    i = last + 1;
  }
}

// Templates are few and fixed; each is lexed once per process and found
// again by its text's address. The core keeps one policy for what it keeps
// between calls: a host may call a derive from several threads at once, so
// every such cache (this one, the manifest cache) is read and filled under
// its lock. Entries are never removed, and an unordered_map keeps its
// elements in place as it grows, so the reference handed out stays valid
// after the lock is released.
std::mutex template_cache_mutex;
std::unordered_map<const char*, TokenStream> template_cache;

const TokenStream& lexed(Template templ) {
  std::lock_guard<std::mutex> lock(template_cache_mutex);
  auto& cache = template_cache;
  const std::string_view text = templ.text();
  auto found = cache.find(text.data());
  if (found != cache.end()) return found->second;
  TokenStream tokens;
  try {
    tokens = lexer::lex_valid(text);
  } catch (const std::invalid_argument&) {
    throw std::logic_error("a code template does not lex: " + std::string(text.substr(0, 60)));
  }
  join_operators(tokens);
  return cache.emplace(text.data(), std::move(tokens)).first->second;
}

bool is_local(const Token& t, Locals locals) {
  if (!t.is_ident()) return false;
  for (std::string_view name : locals) {
    if (t.text == name) return true;
  }
  return false;
}

void fill(const TokenStream& templ, TokenStream& out, std::initializer_list<Hole> holes, Locals locals) {
  // Only a fresh stream is sized up front: reserving exactly on one that
  // keeps growing would reallocate at every call.
  if (out.empty()) out.reserve(templ.size());
  for (std::size_t i = 0; i < templ.size(); ++i) {
    const Token& t = templ[i];
    if (t.is_punct('#') && i + 1 < templ.size() && templ[i + 1].is_ident()) {
      std::string_view name = templ[i + 1].text;
      const Hole* hole = nullptr;
      for (const Hole& h : holes) {
        if (h.name() == name) hole = &h;
      }
      if (!hole) throw std::logic_error("a code template has no piece for #" + std::string(name));
      hole->splice_into(out);
      ++i;
      continue;
    }
    if (t.is_group()) {
      Token g = Token::group(t.delimiter, {});
      fill(t.stream, g.stream, holes, locals);
      out.push_back(std::move(g));
      continue;
    }
    out.push_back(t);
    if (is_local(t, locals) && !(i > 0 && templ[i - 1].is_punct('.')))
      out.back().span = tokens::mixed_site_id;
  }
}

}  // namespace

void Hole::splice_into(TokenStream& out) const {
  if (owned_) {
    if (spliced_) throw std::logic_error("a code template names a moved piece twice: #" + std::string(name_));
    spliced_ = true;
    tokens::append(out, std::move(*owned_));
  } else if (stream_) {
    tokens::append(out, *stream_);
  } else {
    out.push_back(*token_);
  }
}

void quote_into(TokenStream& out, Template templ, std::initializer_list<Hole> holes, Locals locals) {
  fill(lexed(templ), out, holes, locals);
}

TokenStream quote(Template templ, std::initializer_list<Hole> holes, Locals locals) {
  TokenStream out;
  quote_into(out, templ, holes, locals);
  return out;
}

Token ident(std::string_view text) { return Token::ident(text); }
Token literal(std::string_view text) { return Token::literal(text); }

}  // namespace zarvo::quote
