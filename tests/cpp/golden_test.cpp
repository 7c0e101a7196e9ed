// Golden expansions: every tests/golden/<group>/<name>.rs holds one item and
// the derive to run on it; <name>.expanded next to it holds the expected
// tokens. ZARVO_BLESS=1 rewrites the expectations, so a reviewer reads the
// change as a diff.
//
// Directives, in leading `//@` comments:
//   //@ derive: FromValue | FromRow
//   //@ manifest: NAME   run the crate search against tests/fixtures/manifests/NAME
//                       (without it, no manifest is found)
//
// Rendering: tokens apart by one blank, joint punctuation glued to what
// follows, a newline after ";" and inside braces, `@N` after every token that
// keeps input span N and `@ms` after every token at the mixed site (invisible
// groups show as ⟦ ⟧).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "golden_input.hpp"

namespace fs = std::filesystem;
using zarvo::tokens::Delimiter;
using zarvo::tokens::Kind;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

const fs::path source_dir = ZARVO_SOURCE_DIR;

class Renderer {
 public:
  std::string take() { return std::move(out_); }

  // A line ends after ";", after a brace group (with the "," that follows
  // it, as in match arms), and after "," between match arms.
  void stream(const TokenStream& tokens, int depth, bool in_braces) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      token(t, depth);
      const Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
      bool joint = t.kind == Kind::Punct && t.joint();
      bool after_braces = t.is_group(Delimiter::Brace) ||
                          (t.is_punct(',') && i > 0 && tokens[i - 1].is_group(Delimiter::Brace));
      bool ends_line =
          in_braces && !joint &&
          (t.is_punct(';') || (after_braces && !(next && (next->is_punct(',') || next->is_punct('.') ||
                                                          next->is_punct(';') || next->is_ident("else")))));
      if (ends_line) {
        newline(depth);
      } else if (!joint) {
        space();
      }
    }
  }

 private:
  void token(const Token& t, int depth) {
    if (t.kind != Kind::Group) {
      out_ += t.text;
      span(t.span);
      return;
    }
    static const char* opens[] = {"(", "[", "{", "\xE2\x9F\xA6"};
    static const char* closes[] = {")", "]", "}", "\xE2\x9F\xA7"};
    int d = static_cast<int>(t.delimiter);
    out_ += opens[d];
    span(t.span);
    if (t.delimiter == Delimiter::Brace && !t.stream.empty()) {
      newline(depth + 1);
      stream(t.stream, depth + 1, true);
      trim();
      newline(depth);
    } else if (!t.stream.empty()) {
      stream(t.stream, depth, false);
      trim();
    }
    out_ += closes[d];
  }

  void span(zarvo::tokens::SpanId id) {
    if (id == zarvo::tokens::mixed_site_id) {
      out_ += "@ms";
    } else if (id != zarvo::tokens::call_site_id) {
      out_ += "@" + std::to_string(id);
    }
  }
  void space() { out_ += ' '; }
  void trim() {
    while (!out_.empty() && (out_.back() == ' ' || out_.back() == '\n')) out_.pop_back();
  }
  void newline(int depth) {
    trim();
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth) * 4, ' ');
  }

  std::string out_;
};

// Enum warnings go to standard error; the goldens hold tokens only.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(2)) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~QuietStandardError() {
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};

std::string expand(const fs::path& input) {
  QuietStandardError quiet;
  TokenStream out = zarvo::golden::expand(zarvo::golden::read_file(input), source_dir);
  Renderer renderer;
  renderer.stream(out, 0, true);
  std::string rendered = renderer.take();
  while (!rendered.empty() && (rendered.back() == ' ' || rendered.back() == '\n')) rendered.pop_back();
  return rendered + "\n";
}

TEST(Golden, ExpansionsMatch) {
  const bool bless = std::getenv("ZARVO_BLESS") != nullptr;
  auto inputs = zarvo::golden::inputs(source_dir);
  for (const fs::path& input : inputs) {
    fs::path expected_path = input;
    expected_path.replace_extension(".expanded");
    std::string actual = expand(input);
    if (bless) {
      std::ofstream(expected_path, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(expected_path)) << "no expectation for " << input << " (run with ZARVO_BLESS=1)";
    EXPECT_EQ(actual, zarvo::golden::read_file(expected_path)) << fs::relative(input, source_dir);
  }
}

TEST(Golden, SameInputSameOutput) {
  for (const fs::path& input : zarvo::golden::inputs(source_dir))
    EXPECT_EQ(expand(input), expand(input)) << input;
}

}  // namespace
