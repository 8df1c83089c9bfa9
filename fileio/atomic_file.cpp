// Whole-file writes through a temporary file and a rename.
#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Creates a new file beside the target that no one else uses, with the permissions of a freshly
// created file (the umask applies). Returns its descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::string& path, std::string& temporaryName) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporaryName = path + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    const int fd = open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of content, going on after short writes. Returns false with errno set.
bool WriteAll(int fd, const std::string& content) {
  const char* next = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::optional<int> WriteFileAtomically(const std::string& path, const std::string& content) {
  // A file the user made read-only is left alone, as writing into it in place would have been
  // refused; replacing it by a rename would silently ignore that protection.
  if (access(path.c_str(), F_OK) == 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    return errno;
  }

  std::string temporaryName;
  const int fd = CreateTemporaryFile(path, temporaryName);
  if (fd < 0) return errno;

  bool written = WriteAll(fd, content);
  int error = written ? 0 : errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(temporaryName.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporaryName.c_str());
    return error;
  }
  return std::nullopt;
}
