/*
 * Checks coloured terminal output from the escape codes up to the file descriptor. A writer
 * settles once whether colour is wanted, hands out buffers that carry that decision, and passes a
 * finished buffer to its sink. Environment and sink are both passed in as functions, so these
 * tests need neither real variables nor a terminal; only the descriptor tests use a real pipe.
 */
#include "platform/colour.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>

namespace zarvo::colour {
namespace {

// The returned function owns its map, so it can outlive the argument. A missing name gives no
// value, which differs from a variable set to empty text.
Environment fake_environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ColourEscape, ResetThenBoldThenColour) {
  struct Case {
    ColorSpec spec;
    std::string sequence;
  };
  // Bold comes second in the spec and intense third. A plain colour is written as 30 plus its
  // index, so red is 31; an intense one uses the 256-colour form with 8 added, so blue is 8 + 4 =
  // 12. Intense without a colour adds nothing.
  const Case cases[] = {
      {{Color::Yellow, true, true}, "\x1b[0m\x1b[1m\x1b[38;5;11m"},
      {{Color::White, true, true}, "\x1b[0m\x1b[1m\x1b[38;5;15m"},
      {{Color::White, false, true}, "\x1b[0m\x1b[38;5;15m"},
      {{Color::Blue, true, true}, "\x1b[0m\x1b[1m\x1b[38;5;12m"},
      {{Color::Black, false, true}, "\x1b[0m\x1b[38;5;8m"},
      {{Color::Red, false, false}, "\x1b[0m\x1b[31m"},
      {{Color::Cyan, true, false}, "\x1b[0m\x1b[1m\x1b[36m"},
      {{std::nullopt, true, true}, "\x1b[0m\x1b[1m"},
      {{}, "\x1b[0m"},
  };
  for (const Case& c : cases) EXPECT_EQ(escape_sequence(c.spec), c.sequence);
}

TEST(ColourChoice, AutomaticChoiceReadsOnlyTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> variables;
    bool color;
  };
  // An unset TERM means no colour, while an empty one allows it. For NO_COLOR only its presence
  // counts, so an empty value still turns colour off.
  const Case cases[] = {
      {{}, false},
      {{{"TERM", "dumb"}}, false},
      {{{"TERM", "xterm-256color"}}, true},
      {{{"TERM", ""}}, true},
      {{{"TERM", "xterm"}, {"NO_COLOR", "1"}}, false},
      {{{"TERM", "xterm"}, {"NO_COLOR", ""}}, false},
  };
  for (const Case& c : cases) {
    const Environment environment = fake_environment(c.variables);
    EXPECT_EQ(auto_color(environment), c.color);
    EXPECT_EQ(BufferWriter::standard_error(ColorChoice::Auto, environment).color(), c.color);
  }
  const Environment colourful = fake_environment({{"TERM", "xterm"}});
  const Environment plain = fake_environment({});
  // An explicit choice wins over an environment that says the opposite.
  EXPECT_TRUE(BufferWriter::standard_error(ColorChoice::Always, plain).color());
  EXPECT_FALSE(BufferWriter::standard_error(ColorChoice::Never, colourful).color());
}

TEST(ColourBuffer, ChangesWriteNothingWithoutColour) {
  for (bool color : {false, true}) {
    Buffer buffer(color);
    buffer.set_color({Color::Green, true, false});
    buffer.write("ok");
    EXPECT_EQ(buffer.bytes(), color ? "\x1b[0m\x1b[1m\x1b[32mok" : "ok");
    EXPECT_FALSE(buffer.error());
  }
}

TEST(ColourWriter, PrintsTheWholeBufferOnceAndReturnsTheSinkError) {
  std::vector<std::string> writes;
  std::error_code result;
  // The sink captures by reference, so changing the result below changes what the next print
  // returns.
  BufferWriter writer(true, [&](std::string_view bytes) {
    writes.emplace_back(bytes);
    return result;
  });
  Buffer buffer = writer.buffer();
  EXPECT_TRUE(buffer.color());
  buffer.write("a");
  buffer.set_color({Color::Red, false, false});
  buffer.write("b");
  EXPECT_FALSE(writer.print(buffer));
  // One call for the whole buffer means that text and escape codes reach the sink together. The
  // assertion also guards the index on the next line.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], "a\x1b[0m\x1b[31mb");

  result = std::make_error_code(std::errc::broken_pipe);
  EXPECT_EQ(writer.print(buffer), std::errc::broken_pipe);
}

TEST(ColourWriteFd, WritesEverythingThroughAPipe) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Far more than a pipe holds, so the write goes in parts while it is read.
  const std::string payload(1 << 20, 'x');
  std::string received;
  // The reader has to run alongside the write: once the pipe is full the writer blocks until
  // somebody reads.
  std::thread reader([&] {
    char chunk[4096];
    for (;;) {
      const ::ssize_t n = ::read(fds[0], chunk, sizeof chunk);
      // Zero means that the write end is closed and the pipe is drained; a negative count is an
      // error, which also ends the loop.
      if (n <= 0) break;
      received.append(chunk, static_cast<std::size_t>(n));
    }
  });
  const std::error_code error = write_fd(fds[1], payload);
  ::close(fds[1]);
  // The write end is closed before this join, since otherwise the reader would wait for more data
  // and never finish.
  reader.join();
  ::close(fds[0]);
  EXPECT_FALSE(error);
  EXPECT_EQ(received.size(), payload.size());
  EXPECT_EQ(received, payload);
}

TEST(ColourWriteFd, ReportsErrors) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[1]);
  // The descriptor number is kept after closing, so the write is refused by the system and its
  // error must come back to the caller.
  EXPECT_EQ(write_fd(fds[1], "x"), std::errc::bad_file_descriptor);
  ::close(fds[0]);
  // Empty text succeeds even on a closed descriptor.
  EXPECT_FALSE(write_fd(fds[1], ""));
}

}  // namespace
}  // namespace zarvo::colour
