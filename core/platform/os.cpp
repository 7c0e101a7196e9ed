#include "platform/os.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <climits>
#include <cstring>
#if defined(_WIN32)
#include <direct.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zarvo::os {

std::optional<FileStamp> file_stamp(const std::string& path) {
#if defined(_WIN32)
  struct _stat64 info {};
  if (::_stat64(path.c_str(), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
  return FileStamp{info.st_mtime, 0, info.st_size};
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
#if defined(__APPLE__)
  const struct timespec& modified = info.st_mtimespec;
#else
  const struct timespec& modified = info.st_mtim;
#endif
  return FileStamp{modified.tv_sec, modified.tv_nsec, info.st_size};
#endif
}

std::optional<std::string> current_directory() {
  std::string cwd(4096, '\0');
#if defined(_WIN32)
  while (::_getcwd(cwd.data(), static_cast<int>(cwd.size())) == nullptr) {
#else
  while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
#endif
    if (errno != ERANGE) return std::nullopt;
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return cwd;
}

bool is_absolute(std::string_view path) {
#if defined(_WIN32)
  if (!path.empty() && is_separator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && is_separator(path[2]);
#else
  return path.starts_with('/');
#endif
}

std::ptrdiff_t write_some(int fd, std::string_view bytes) {
#if defined(_WIN32)
  const auto size = static_cast<unsigned int>(bytes.size() < INT_MAX ? bytes.size() : INT_MAX);
  return ::_write(fd, bytes.data(), size);
#else
  return ::write(fd, bytes.data(), bytes.size());
#endif
}

}  // namespace zarvo::os
