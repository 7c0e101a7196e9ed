/*
 * Checks UTF-8 decoding and encoding, case mapping and character queries, first against small
 * hand-written tables, then against the Rust standard library. For the second part a fixture
 * compiles a generator with rustc and shares the binary's path through static fields. One test
 * compares the generator's plain output with the committed table source; the other rebuilds its
 * dump lines from the queries and compares them as text. Without rustc on PATH those two tests are
 * skipped and the table-driven ones still run.
 */
#include "platform/unicode.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zarvo::unicode;

// Joins the characters as uppercase hex without leading zeros, so 0x53 twice becomes "53,53". The
// expected strings in the case mapping test and the lines of the generator's dump use this same
// form, so a change here breaks both.
std::string hex_chars(const CaseMapping& mapping) {
  std::string text;
  char buffer[16];
  for (char32_t c : mapping) {
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(c));
    if (!text.empty()) text += ',';
    text += buffer;
  }
  return text;
}

TEST(UnicodeUtf8, DecodesWellFormedAndReplacesIllFormedBytes) {
  struct Case {
    std::string text;
    std::u32string chars;
    // Counted in bytes, not characters: C3 9F E2 82 gives 2, because the cut sequence starts after
    // one two-byte character.
    std::size_t valid_prefix;
  };
  // Ill-formed rows expect one U+FFFD for each rejected byte, so ED A0 80 gives three. Literals
  // such as "\x80" "a" are split because a hex escape swallows every hex digit that follows, and
  // 'a' is one.
  const Case cases[] = {
      {"", U"", 0},
      {"a\x7F", U"a\x7F", 2},
      {"\xC3\x9F", U"\xDF", 2},              // ß
      {"\xE2\x82\xAC", U"\x20AC", 3},        // €
      {"\xF0\x9F\x98\x80", U"\x1F600", 4},   // four bytes
      {"\xF4\x8F\xBF\xBF", U"\x10FFFF", 4},  // the last code point
      {"\x80"
       "a",
       U"\xFFFD"
       "a",
       0},                                                   // lone continuation byte
      {"a\xC0\xAF", U"a\xFFFD\xFFFD", 1},                    // overlong
      {"\xE0\x80\xAF", U"\xFFFD\xFFFD\xFFFD", 0},            // overlong
      {"\xED\xA0\x80", U"\xFFFD\xFFFD\xFFFD", 0},            // surrogate
      {"\xF4\x90\x80\x80", U"\xFFFD\xFFFD\xFFFD\xFFFD", 0},  // beyond U+10FFFF
      {"\xC3\x9F\xE2\x82", U"\xDF\xFFFD\xFFFD", 2},          // cut short
      {"\xE2"
       "a",
       U"\xFFFD"
       "a",
       0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.text), c.chars) << testing::PrintToString(c.text);
    EXPECT_EQ(valid_utf8_prefix(c.text), c.valid_prefix) << testing::PrintToString(c.text);
  }
}

TEST(UnicodeUtf8, EncodesEveryLengthAndReplacesNonCharacters) {
  EXPECT_EQ(encode(U"a\xDF\x20AC\x1F600"), "a\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  // These values lie on both sides of the steps from two to three bytes and from three to four.
  EXPECT_EQ(decode(encode(U"\x7FF\x800\xFFFF\x10000")), U"\x7FF\x800\xFFFF\x10000");
}

TEST(UnicodeCaseMapping, FullMappingsMayGiveSeveralCharacters) {
  struct Case {
    char32_t c;
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {U'A', "61", "41"},
      {0xDF, "DF", "53,53"},          // ß -> SS
      {0x130, "69,307", "130"},       // İ -> i̇
      {0x149, "149", "2BC,4E"},       // ŉ -> ʼN
      {0x390, "390", "399,308,301"},  // ΐ -> three characters
      {0x1C5, "1C6", "1C4"},          // titlecase ǅ
      {0x3A3, "3C3", "3A3"},          // Σ alone has no final form
      {0x10400, "10428", "10400"},    // Deseret, beyond the first plane
      {0xD800, "D800", "D800"},       // no character: left alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex_chars(to_lower_full(c.c)), c.lower) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(hex_chars(to_upper_full(c.c)), c.upper) << std::hex << static_cast<unsigned>(c.c);
  }
}

// A sigma becomes ς when a cased character comes before it and none after it, with ignorable
// characters skipped in both directions. In "AΣ'b" the search passes the apostrophe and finds b,
// so the result is σ. This needs the surrounding text, which to_lower_full does not get.
TEST(UnicodeStrCase, LowercaseAppliesTheFinalSigmaRule) {
  struct Case {
    const char* text;
    const char* lower;
  };
  const Case cases[] = {
      {"ΣΑΣ", "σας"},
      {"AΣ", "aς"},
      {"Σ", "σ"},      // nothing cased before it
      {"AΣb", "aσb"},  // cased after it
      {"A'Σ", "a'ς"},  // the apostrophe is skipped before
      {"AΣ'", "aς'"},
      {"AΣ'b", "aσ'b"},            // and after
      {"ΟΔΟΣ_ΟΔΟΣ", "οδος_οδος"},  // the underscore is not skipped
      {"ΑΣ1", "ας1"},
      {"Σ\u0300", "σ\u0300"},
      {"AΣ\u0300", "aς\u0300"},
      {"ΑΣ\u0345", "ας\u0345"},  // cased, yet ignorable: skipped
      {"\u0130", "i\u0307"},
      {"user_Id", "user_id"},
  };
  for (const Case& c : cases) EXPECT_EQ(str_to_lowercase(c.text), c.lower) << c.text;
}

// The result can have more characters than the input: the single U+FB03 becomes three letters.
TEST(UnicodeStrCase, UppercaseMapsEachCharacterFully) {
  EXPECT_EQ(str_to_uppercase("groß"), "GROSS");
  EXPECT_EQ(str_to_uppercase("user_Id"), "USER_ID");
  EXPECT_EQ(str_to_uppercase("\uFB03"), "FFI");
  EXPECT_EQ(str_to_uppercase("ς"), "Σ");
}

// The committed tables against the toolchain's standard library: the
// generator is built with rustc, then its output must equal the committed
// file, and its per-character dump must equal what the queries answer.
class UnicodeTables : public testing::Test {
 protected:
  // Runs once before the suite's first test. Problems are only recorded here; SetUp turns them
  // into a skip or a failure for each test.
  static void SetUpTestSuite() {
    std::string rustc = find_on_path("rustc");
    if (rustc.empty()) {
      skip_reason_ = "no rustc on PATH";
      return;
    }
    // The process id keeps test processes running at the same time out of each other's directory.
    work_dir_ = fs::temp_directory_path() / ("zarvo_unicode_tables_" + std::to_string(getpid()));
    fs::create_directories(work_dir_);
    generator_ = (work_dir_ / "unicode_tables").string();
    fs::path source = fs::path(ZARVO_SOURCE_DIR) / "tools" / "unicode_tables" / "src" / "main.rs";
    // popen captures standard output only, so 2>&1 is what brings the compiler's messages into
    // build_error_.
    std::string command =
        quote(rustc) + " --edition 2021 -O -o " + quote(generator_) + " " + quote(source.string()) + " 2>&1";
    std::string output;
    if (!run(command, output)) build_error_ = "building the generator failed:\n" + output;
  }

  static void TearDownTestSuite() {
    // The path is still empty when rustc was not found, and then there is nothing to remove.
    if (!work_dir_.empty()) fs::remove_all(work_dir_);
  }

  void SetUp() override {
    if (!skip_reason_.empty()) GTEST_SKIP() << skip_reason_;
    ASSERT_TRUE(build_error_.empty()) << build_error_;
  }

  // Returns the first executable match in PATH order, or an empty string when PATH is unset or
  // nothing matches.
  static std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
      if (dir.empty()) continue;
      fs::path candidate = fs::path(dir) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
  }

  // Keeps spaces in a path from splitting the shell word; the text itself must contain no single
  // quote.
  static std::string quote(const std::string& text) { return "'" + text + "'"; }

  // Appends to output, so callers pass an empty string. It reads to the end before pclose and
  // returns true only for exit status zero.
  static bool run(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    return pclose(pipe) == 0;
  }

  // The argument is appended as it stands, so it needs its own leading space, as in " dump". A
  // failed run is reported, but the calling test continues with whatever was printed.
  static std::string generate(const std::string& argument) {
    std::string output;
    EXPECT_TRUE(run(quote(generator_) + argument, output)) << "running the generator failed";
    return output;
  }

  static inline std::string skip_reason_;
  static inline std::string build_error_;
  static inline fs::path work_dir_;
  static inline std::string generator_;
};

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(UnicodeTables, CommittedFileIsTheGeneratorsOutput) {
  std::string generated = generate("");
  std::ifstream file(fs::path(ZARVO_SOURCE_DIR) / "core" / "platform" / "unicode_tables.cpp",
                     std::ios::binary);
  std::string committed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
  EXPECT_TRUE(generated == committed)
      << "core/platform/unicode_tables.cpp is stale; regenerate it as its first lines tell.\n"
      << "committed: " << first_line(committed) << "\ngenerated: " << first_line(generated);
}

TEST_F(UnicodeTables, QueriesAgreeWithTheStandardLibraryForEveryCharacter) {
  std::unordered_map<char32_t, std::string> expected;
  std::stringstream dump(generate(" dump"));
  for (std::string line; std::getline(dump, line);) {
    expected.emplace(static_cast<char32_t>(std::stoul(line.substr(0, line.find(' ')), nullptr, 16)), line);
  }
  // Stops at once on an empty or badly shortened dump, which would otherwise show up as many
  // separate mismatches.
  ASSERT_GT(expected.size(), 100000u);

  int mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF && mismatches < 20; ++c) {
    // Surrogates are not valid Rust char values, so the standard library has no answer to compare.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // The letters must be added in the order the dump uses, since the lines are compared as text.
    std::string flags;
    if (is_alphanumeric(c)) flags += 'a';
    if (is_ident_start(c)) flags += 's';
    if (is_ident_continue(c)) flags += 'n';
    if (is_lowercase(c)) flags += 'l';
    if (is_uppercase(c)) flags += 'u';
    SigmaRole role = sigma_role(c);
    if (role == SigmaRole::Cased) flags += 'c';
    if (role == SigmaRole::Ignorable) flags += 'i';
    CaseMapping lower = to_lower_full(c);
    CaseMapping upper = to_upper_full(c);
    bool identity = lower.size == 1 && lower.chars[0] == c && upper.size == 1 && upper.chars[0] == c;
    auto found = expected.find(c);
    // A character without flags that maps to itself is expected to have no dump line. If the dump
    // has one anyway, the loop goes on and reports it against an empty string.
    if (flags.empty() && identity && found == expected.end()) continue;
    char code[16];
    std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(c));
    // The fields are code, flags or "-", lowercase and uppercase, so U+01C5 gives "1C5", its
    // flags, "1C6" and "1C4".
    std::string actual = flags.empty() && identity ? std::string()
                                                   : std::string(code) + " " + (flags.empty() ? "-" : flags) +
                                                         " " + hex_chars(lower) + " " + hex_chars(upper);
    std::string wanted = found == expected.end() ? std::string() : found->second;
    if (actual != wanted) {
      ++mismatches;
      ADD_FAILURE() << "U+" << code << ": std gives \"" << wanted << "\", the tables \"" << actual << "\"";
    }
  }
}

}  // namespace
