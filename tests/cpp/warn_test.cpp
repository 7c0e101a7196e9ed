/*
 * Checks the exact bytes print_warning produces, by two routes. Most tests hand it a writer that
 * records each write in memory and returns a chosen error code, so layout, colour runs and error
 * passing are compared without touching a terminal. The fixture instead swaps the process's
 * standard error for a pipe and varies TERM and NO_COLOR, putting both variables back after the
 * test.
 */
#include "warn.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zarvo::warn {
namespace {

constexpr std::string_view label = "\x1b[0m\x1b[1m\x1b[38;5;11m";
constexpr std::string_view heading = "\x1b[0m\x1b[1m\x1b[38;5;15m";
constexpr std::string_view text = "\x1b[0m\x1b[38;5;15m";
constexpr std::string_view gutter = "\x1b[0m\x1b[1m\x1b[38;5;12m";

struct Capture {
  std::vector<std::string> writes;
  std::error_code result;

  // The callback holds a pointer to this Capture, so the Capture must outlive the writer. It
  // records the bytes before returning result, so a write that reports failure is still counted.
  colour::BufferWriter writer(bool color) {
    return colour::BufferWriter(color, [this](std::string_view bytes) {
      writes.emplace_back(bytes);
      return result;
    });
  }
};

// Drops everything from an escape byte through the next 'm'. The find leaves i on that 'm' and the
// loop's ++i steps past it, so "\x1b[0mT" becomes "T".
std::string strip_escapes(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x1b') {
      i = s.find('m', i);
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

TEST(WarnPrinter, PlainLayout) {
  struct Case {
    std::string_view title;
    std::string_view body;
    std::string_view note;
    std::string_view output;
  };
  // A body with n newlines gives n + 1 gutter lines between the blank first and last ones: ""
  // gives one and "\n\n" three. Carriage returns and spaces pass through, and a title's second
  // line gets no gutter.
  const Case cases[] = {
      {"t", "first\nsecond", "n", "warning: t\n  | \n  | first\n  | second\n  | \n  = note: n\n"},
      {"t", "", "n", "warning: t\n  | \n  | \n  | \n  = note: n\n"},
      {"t", "line\n", "n", "warning: t\n  | \n  | line\n  | \n  | \n  = note: n\n"},
      {"t", "\n\n", "n", "warning: t\n  | \n  | \n  | \n  | \n  | \n  = note: n\n"},
      {"two\nlines", "b", "n", "warning: two\nlines\n  | \n  | b\n  | \n  = note: n\n"},
      {"t", "b", "", "warning: t\n  | \n  | b\n  | \n  = note: \n"},
      {"t", "a\r\nb\r", "n", "warning: t\n  | \n  | a\r\n  | b\r\n  | \n  = note: n\n"},
      {"t", " \tspaced ", "n", "warning: t\n  | \n  |  \tspaced \n  | \n  = note: n\n"},
  };
  for (const Case& c : cases) {
    for (bool color : {false, true}) {
      Capture capture;
      EXPECT_FALSE(print_warning(capture.writer(color), c.title, c.body, c.note));
      ASSERT_EQ(capture.writes.size(), 1u);
      if (color) {
        EXPECT_EQ(strip_escapes(capture.writes[0]), c.output);
      } else {
        EXPECT_EQ(capture.writes[0], c.output);
      }
    }
  }
}

TEST(WarnPrinter, ColouredRunsInOrder) {
  Capture capture;
  EXPECT_FALSE(print_warning(capture.writer(true), "Title", "#[repr(u8)]\nenum E {", "a note"));
  ASSERT_EQ(capture.writes.size(), 1u);
  // Adjacent gutter runs each repeat the style, while the closing gutter line and "  = " share
  // one.
  EXPECT_EQ(capture.writes[0],
            join({label,  "warning",    heading,         ": Title\n", gutter, "  | \n",  gutter,
                  "  | ", text,         "#[repr(u8)]\n", gutter,      "  | ", text,      "enum E {\n",
                  gutter, "  | \n  = ", heading,         "note: ",    text,   "a note\n"}));
}

TEST(WarnPrinter, ColouredEmptyBodyAndNote) {
  Capture capture;
  EXPECT_FALSE(print_warning(capture.writer(true), "T", "", ""));
  ASSERT_EQ(capture.writes.size(), 1u);
  EXPECT_EQ(capture.writes[0], join({label, "warning", heading, ": T\n", gutter, "  | \n", gutter, "  | ",
                                     text, "\n", gutter, "  | \n  = ", heading, "note: ", text, "\n"}));
}

TEST(WarnPrinter, ReturnsThePrintError) {
  Capture capture;
  capture.result = std::make_error_code(std::errc::broken_pipe);
  EXPECT_EQ(print_warning(capture.writer(false), "t", "b", "n"), std::errc::broken_pipe);
  EXPECT_EQ(capture.writes.size(), 1u);
}

// The real standard error, redirected into a pipe, with colour decided by
// the process environment.
class WarnStandardError : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"TERM", "NO_COLOR"}) {
      const char* value = std::getenv(name);
      // Keeps nullopt for an unset variable, so that TearDown can tell it from one set to an empty
      // string.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  // The pipe is read only after printing ends, so the warning must fit in the pipe's buffer.
  // Restoring standard error closes the last write end, which lets the read loop reach end of
  // file.
  std::string printed(std::string_view title, std::string_view body, std::string_view note) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    const std::error_code error = print_warning(title, body, note);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_FALSE(error);
    std::string out;
    char chunk[256];
    for (::ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) {
      out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    return out;
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WarnStandardError, ColourFollowsTheEnvironment) {
  ::setenv("TERM", "xterm", 1);
  ::unsetenv("NO_COLOR");
  EXPECT_EQ(printed("t", "b", "n"),
            join({label, "warning", heading, ": t\n", gutter, "  | \n", gutter, "  | ", text, "b\n", gutter,
                  "  | \n  = ", heading, "note: ", text, "n\n"}));

  ::setenv("NO_COLOR", "1", 1);
  // TERM is still xterm here, so NO_COLOR alone turns colour off.
  EXPECT_EQ(printed("t", "b", "n"), "warning: t\n  | \n  | b\n  | \n  = note: n\n");

  ::unsetenv("NO_COLOR");
  ::unsetenv("TERM");
  // With NO_COLOR gone again, the plain output comes from the missing TERM.
  EXPECT_EQ(printed("t", "b", "n"), "warning: t\n  | \n  | b\n  | \n  = note: n\n");
}

}  // namespace
}  // namespace zarvo::warn
