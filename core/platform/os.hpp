// The few calls the core makes to the operating system, on POSIX systems and
// on Windows alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvo::os {

// When a file was last modified, and its size. Windows gives whole seconds.
struct FileStamp {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::int64_t size = 0;
};

// The stamp of the regular file at `path`; nothing when there is none.
std::optional<FileStamp> file_stamp(const std::string& path);

// The working directory; nothing when it can't be read.
std::optional<std::string> current_directory();

// Whether `path` does not depend on the working directory: it starts at the
// root, or on Windows at a drive's root ("C:\", "C:/") or a share ("\\").
bool is_absolute(std::string_view path);

// Whether `c` separates path components: '/', and on Windows also '\\'.
constexpr bool is_separator(char c) {
#if defined(_WIN32)
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Standard error's descriptor, the same on both.
inline constexpr int standard_error = 2;

// One write of up to `bytes.size()` bytes to `fd`: the count written, or -1
// with errno set.
std::ptrdiff_t write_some(int fd, std::string_view bytes);

}  // namespace zarvo::os
