#include "platform/keywords.hpp"

namespace zarvo::keywords {

namespace {

enum class Reserved { Always, Edition };
enum class PathUse { None, Segment, Module };

struct KeywordEntry {
  std::string_view spelling;
  Reserved reserved;
  PathUse path;
};

constexpr KeywordEntry keyword_entries[] = {
#define ZARVO_KEYWORD(spelling, reserved, path) {spelling, Reserved::reserved, PathUse::path},
#include "platform/keyword_list.hpp"
#undef ZARVO_KEYWORD
};

constexpr std::string_view operator_spellings[] = {
#define ZARVO_OPERATOR(spelling) spelling,
#include "platform/operator_list.hpp"
#undef ZARVO_OPERATOR
};

const KeywordEntry* find_keyword(std::string_view text) {
  for (const KeywordEntry& entry : keyword_entries) {
    if (entry.spelling == text) return &entry;
  }
  return nullptr;
}

}  // namespace

bool is_keyword(std::string_view text) {
  const KeywordEntry* entry = find_keyword(text);
  return entry != nullptr && entry->reserved == Reserved::Always;
}

bool is_keyword_in_any_edition(std::string_view text) { return find_keyword(text) != nullptr; }

bool is_path_segment_keyword(std::string_view text) {
  const KeywordEntry* entry = find_keyword(text);
  return entry != nullptr && entry->path != PathUse::None;
}

bool is_module_path_keyword(std::string_view text) {
  const KeywordEntry* entry = find_keyword(text);
  return entry != nullptr && entry->path == PathUse::Module;
}

bool is_path_segment_word(std::string_view text) {
  const KeywordEntry* entry = find_keyword(text);
  return entry == nullptr || entry->reserved != Reserved::Always || entry->path != PathUse::None;
}

std::string_view longest_operator(std::string_view marks) {
  for (std::string_view op : operator_spellings) {
    if (marks.substr(0, op.size()) == op) return op;
  }
  return {};
}

}  // namespace zarvo::keywords
