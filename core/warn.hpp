// Warnings on standard error, laid out like a compiler's: the derives never
// warn through the compiler, so a doubtful input is reported here and the
// derive goes on.
#pragma once

#include <string_view>
#include <system_error>

#include "platform/colour.hpp"

namespace zarvo::warn {

// Writes one warning block: the title, every line of the body (cut at each
// line feed, empty lines kept) and the note, coloured when standard error
// takes colour. Empty on success, else the first input/output error.
std::error_code print_warning(std::string_view title, std::string_view body, std::string_view note);

// The same block through `writer`, which decides colour and where it goes.
std::error_code print_warning(const colour::BufferWriter& writer, std::string_view title,
                              std::string_view body, std::string_view note);

}  // namespace zarvo::warn
