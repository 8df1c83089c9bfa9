// Whole-file writes through a temporary file and a rename.
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

// As many links as the system itself follows in one path before it gives up with ELOOP.
constexpr int kMaxLinksFollowed = 40;

// The folder part of a path, with its final slash ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from path to the file they lead to, which need not exist yet, so that
// the new content replaces that file and every link keeps pointing at it. A relative link is read
// from the folder of the link itself. Returns false with errno set.
bool FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT) return true;  // a new file, or a link that points at one
      return false;
    }
    if (!S_ISLNK(info.st_mode)) return true;
    std::string linkText(PATH_MAX, '\0');
    const ssize_t length = readlink(target.c_str(), linkText.data(), linkText.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) == linkText.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    linkText.resize(static_cast<std::size_t>(length));
    target = linkText.starts_with('/') ? linkText : FolderOf(target) + linkText;
  }
  errno = ELOOP;
  return false;
}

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

// Writes content into the open file, flushes it to the disk and closes it. Returns the errno of
// the first failure, or 0.
int WriteAndClose(int fd, const std::string& content) {
  int error = 0;
  if (!WriteAll(fd, content) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The existing file truncated and written over where it stands: used only when its folder allows
// no new file, so a failure part way can leave it short; the failure is still reported.
std::optional<int> RewriteInPlace(const std::string& target, const std::string& content) {
  const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno;
  if (const int error = WriteAndClose(fd, content)) return error;
  return std::nullopt;
}

}  // namespace

std::optional<int> WriteFileAtomically(const std::string& path, const std::string& content) {
  std::string target;
  if (!FollowLinks(path, target)) return errno;

  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  const bool existingRegularFile = exists && S_ISREG(existing.st_mode);
  // A file the user made read-only is left alone, as writing into it in place would have been
  // refused; replacing it by a rename would silently ignore that protection.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;

  std::string temporaryName;
  const int fd = CreateTemporaryFile(target, temporaryName);
  if (fd < 0) {
    // A folder that allows no new file may still hold a file that may be written.
    if (errno == EACCES && existingRegularFile) return RewriteInPlace(target, content);
    return errno;
  }

  // A rewritten file keeps the permission bits it had; a new one has those the umask gives.
  int error = existingRegularFile && fchmod(fd, existing.st_mode & 07777) != 0 ? errno : 0;
  if (error != 0) {
    close(fd);
  } else {
    error = WriteAndClose(fd, content);
  }
  if (error == 0 && std::rename(temporaryName.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporaryName.c_str());
    return error;
  }
  return std::nullopt;
}
