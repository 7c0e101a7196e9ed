// Coloured output for standard error: text and colour changes gathered in a
// buffer, then written in one go, so a block never interleaves with others.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace zarvo::colour {

enum class Color : std::uint8_t { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

// What a colour change sets; everything not given stays the terminal's own.
struct ColorSpec {
  std::optional<Color> foreground;
  bool bold = false;
  bool intense = false;
};

// The control sequence that a change to `spec` writes: a reset, then bold,
// then the foreground colour (intense colours as 256-colour codes).
std::string escape_sequence(const ColorSpec& spec);

// Text and colour changes. Without colour, changes write nothing. The first
// failure is kept; every later call then does nothing.
class Buffer {
 public:
  explicit Buffer(bool color) : color_(color) {}

  void set_color(const ColorSpec& spec);
  void write(std::string_view text);

  bool color() const { return color_; }
  const std::string& bytes() const { return bytes_; }
  std::error_code error() const { return error_; }

 private:
  bool color_;
  std::string bytes_;
  std::error_code error_;
};

enum class ColorChoice : std::uint8_t { Always, Never, Auto };

// One environment variable's value; nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
// Takes a whole buffer's bytes; returns the first error, empty on success.
using Sink = std::function<std::error_code(std::string_view bytes)>;

// Colour unless TERM is unset or "dumb", or NO_COLOR is set (to anything,
// even empty). Whether the output is a terminal is not asked.
bool auto_color(const Environment& environment);

// The environment of this process.
Environment process_environment();

// Writes every byte to `fd`, going on after partial writes and interrupts.
std::error_code write_fd(int fd, std::string_view bytes);

// Hands out buffers and prints them whole to its sink.
class BufferWriter {
 public:
  BufferWriter(bool color, Sink sink) : color_(color), sink_(std::move(sink)) {}

  // A writer bound to standard error; Auto asks `environment`.
  static BufferWriter standard_error(ColorChoice choice,
                                     const Environment& environment = process_environment());

  bool color() const { return color_; }
  Buffer buffer() const { return Buffer(color_); }
  // One write of the whole buffer. A buffer that failed is not written; its
  // error is returned instead.
  std::error_code print(const Buffer& buffer) const;

 private:
  bool color_;
  Sink sink_;
};

}  // namespace zarvo::colour
