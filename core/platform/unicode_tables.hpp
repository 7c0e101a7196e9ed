// The character property tables behind the Unicode queries. Their source,
// unicode_tables.cpp, is generated from Rust's standard library and its
// compiler by tools/unicode_tables, so that the core's case conversions and
// identifiers agree with the compiler's own.
#pragma once

#include <cstdint>
#include <span>

namespace zarvo::unicode::tables {

// Code points first to last, inclusive. The ranges of one table are sorted
// and disjoint.
struct Range {
  char32_t first;
  char32_t last;
};

// The code points first, first + stride, ... up to last each map to one
// character: themselves plus delta. Runs are sorted and their spans
// disjoint; a code point inside a span but off the stride maps to itself.
struct CaseRun {
  char32_t first;
  char32_t last;
  std::uint32_t stride;
  std::int32_t delta;
};

// A code point that maps to two or three characters; unused places are 0.
struct CaseMulti {
  char32_t from;
  char32_t to[3];
};

extern const std::span<const Range> alphanumeric;
// The letters, digits and marks beyond ASCII that the compiler's lexer
// takes at the start of an identifier, and after it.
extern const std::span<const Range> ident_start;
extern const std::span<const Range> ident_continue;
extern const std::span<const Range> lowercase;
extern const std::span<const Range> uppercase;
// Cased characters that are not also case-ignorable, and case-ignorable
// ones: the two classes that the final-sigma rule tells apart.
extern const std::span<const Range> cased;
extern const std::span<const Range> case_ignorable;

extern const std::span<const CaseRun> lower_runs;
extern const std::span<const CaseMulti> lower_multi;
extern const std::span<const CaseRun> upper_runs;
extern const std::span<const CaseMulti> upper_multi;

}  // namespace zarvo::unicode::tables
