// Rust's keywords and multi-character operators, as the lexer, the parser,
// the quasi-quoting builder and the option reader all need them. The lists
// themselves are keyword_list.hpp and operator_list.hpp.
#pragma once

#include <cstddef>
#include <string_view>

namespace zarvo::keywords {

// A keyword of every edition: no name may be one unless written raw.
bool is_keyword(std::string_view text);
// A keyword of any edition, the later editions' (`async`, `await`, `dyn`,
// `try`, `gen`) included: a name the generated code can't spell bare.
bool is_keyword_in_any_edition(std::string_view text);
// `self`, `Self`, `super`, `crate`: keywords that may stand as a segment of
// a type or expression path, and that no raw identifier may spell.
bool is_path_segment_keyword(std::string_view text);
// `self`, `super`, `crate`: those that may start a module path.
bool is_module_path_keyword(std::string_view text);
// A word that may stand as a segment of a type or expression path: no
// keyword of every edition but those just above.
bool is_path_segment_word(std::string_view text);

// The longest multi-character operator that `marks` starts with, as the
// table spells it (its text lives as long as the program), or "" for none.
std::string_view longest_operator(std::string_view marks);

}  // namespace zarvo::keywords
