/*
 * Lays out a warning block in a colour buffer and prints it in one go. The shorter overload makes
 * a writer for standard error with automatic colour and hands over to the longer one, which does
 * the work. A colour set on the buffer holds for the writes after it until the next is set.
 */
#include "warn.hpp"

namespace zarvo::warn {

namespace {

colour::ColorSpec warn_spec(colour::Color color, bool bold) {
  colour::ColorSpec spec;
  spec.foreground = color;
  spec.bold = bold;
  spec.intense = true;
  return spec;
}

}  // namespace

std::error_code print_warning(std::string_view title, std::string_view body, std::string_view note) {
  return print_warning(colour::BufferWriter::standard_error(colour::ColorChoice::Auto), title, body, note);
}

std::error_code print_warning(const colour::BufferWriter& writer, std::string_view title,
                              std::string_view body, std::string_view note) {
  using colour::Color;
  const colour::ColorSpec label = warn_spec(Color::Yellow, true);
  const colour::ColorSpec heading = warn_spec(Color::White, true);
  const colour::ColorSpec text = warn_spec(Color::White, false);
  const colour::ColorSpec gutter = warn_spec(Color::Blue, true);

  colour::Buffer buffer = writer.buffer();
  buffer.set_color(label);
  buffer.write("warning");
  buffer.set_color(heading);
  buffer.write(": ");
  buffer.write(title);
  buffer.write("\n");
  buffer.set_color(gutter);
  buffer.write("  | \n");
  // Every piece between line feeds is a line, so an empty body still gives one.
  std::string_view rest = body;
  for (;;) {
    const std::size_t end = rest.find('\n');
    buffer.set_color(gutter);
    buffer.write("  | ");
    buffer.set_color(text);
    // When no line feed is left, `end` is npos and substr takes the whole rest. The body "a\n\nb"
    // gives the lines "a", "" and "b".
    buffer.write(rest.substr(0, end));
    buffer.write("\n");
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  buffer.set_color(gutter);
  buffer.write("  | \n");
  buffer.write("  = ");
  buffer.set_color(heading);
  buffer.write("note: ");
  buffer.set_color(text);
  buffer.write(note);
  buffer.write("\n");
  // Errors from the writes above are looked for once, here; on one, nothing is printed.
  if (buffer.error()) return buffer.error();
  return writer.print(buffer);
}

}  // namespace zarvo::warn
