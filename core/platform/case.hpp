// The identifier case converter: splits a name into words and joins them
// in one of six cases. Its output decides generated names and column
// names, so the word rule is fixed:
// - the text is cut at every character that is not alphanumeric;
// - inside a piece a new word starts at an upper-case character that
//   follows lower-case ones ("a1B" gives "a1", "B": digits and uncased
//   characters keep the case of what precedes them), and at the last
//   upper-case character of a run of them that a lower-case one follows
//   ("XMLNode" gives "XML", "Node").
// Lower-casing a word turns a capital sigma at its end into the final form.
#pragma once

#include <string>
#include <string_view>

namespace zarvo::case_conv {

std::string to_pascal(std::string_view text);        // UserId
std::string to_camel(std::string_view text);         // userId
std::string to_snake(std::string_view text);         // user_id
std::string to_kebab(std::string_view text);         // user-id
std::string to_shouty_snake(std::string_view text);  // USER_ID
std::string to_shouty_kebab(std::string_view text);  // USER-ID

}  // namespace zarvo::case_conv
