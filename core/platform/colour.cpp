#include "platform/colour.hpp"

#include <cerrno>
#include <cstdlib>
#include <new>

#include "platform/os.hpp"

namespace zarvo::colour {

namespace {

// Index of the colour in the terminal's basic eight; the intense ones follow
// at index + 8 in the 256-colour table.
int colour_ansi_index(Color color) { return static_cast<int>(color); }

}  // namespace

std::string escape_sequence(const ColorSpec& spec) {
  // The reset comes first so that bold or a colour set earlier does not carry over.
  std::string out = "\x1b[0m";
  if (spec.bold) out += "\x1b[1m";
  if (spec.foreground) {
    const int index = colour_ansi_index(*spec.foreground);
    // Red has index 1: intense gives 1 + 8 = 9 and so code 38;5;9, plain gives 30 + 1 and so code
    // 31.
    if (spec.intense) {
      out += "\x1b[38;5;" + std::to_string(index + 8) + "m";
    } else {
      out += "\x1b[" + std::to_string(30 + index) + "m";
    }
  }
  return out;
}

void Buffer::set_color(const ColorSpec& spec) {
  if (!color_ || error_) return;
  try {
    bytes_ += escape_sequence(spec);
  } catch (const std::bad_alloc&) {
    error_ = std::make_error_code(std::errc::not_enough_memory);
  }
}

void Buffer::write(std::string_view text) {
  if (error_) return;
  try {
    bytes_ += text;
  } catch (const std::bad_alloc&) {
    error_ = std::make_error_code(std::errc::not_enough_memory);
  }
}

bool auto_color(const Environment& environment) {
  if (environment("NO_COLOR")) return false;
  const std::optional<std::string> term = environment("TERM");
  return term && *term != "dumb";
}

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::error_code write_fd(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::ptrdiff_t written = os::write_some(fd, bytes);
    if (written < 0) {
      if (errno == EINTR) continue;
      return {errno, std::generic_category()};
    }
    // A write that takes nothing would repeat forever.
    if (written == 0) return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

BufferWriter BufferWriter::standard_error(ColorChoice choice, const Environment& environment) {
  const bool color =
      choice == ColorChoice::Always || (choice == ColorChoice::Auto && auto_color(environment));
  return BufferWriter(color, [](std::string_view bytes) { return write_fd(os::standard_error, bytes); });
}

std::error_code BufferWriter::print(const Buffer& buffer) const {
  if (buffer.error()) return buffer.error();
  return sink_(buffer.bytes());
}

}  // namespace zarvo::colour
