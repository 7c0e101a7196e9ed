// The enum derive's warnings about input it serves but doubts. Each goes to
// standard error at once; a warning that can't be written is dropped, since
// a warning is never a reason to fail a build.
#pragma once

#include <string_view>

namespace zarvo::from_value::enums {

// Every name is the identifier as written, raw prefix kept.
void warn_negative_discriminant(std::string_view enum_name);
void warn_discriminant_above_65535(std::string_view enum_name);
void warn_sparse_enum_variant(std::string_view enum_name, std::string_view variant_name);
void warn_suboptimal_repr_u8(std::string_view enum_name);
void warn_suboptimal_repr_u16(std::string_view enum_name);

}  // namespace zarvo::from_value::enums
