// Whole-file writes through a temporary file and a rename.
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

// A device or a FIFO takes the bytes as they come: it has no folder entry to replace, and
// replacing it would destroy it (as root, /dev/null would become a plain file). It cannot be
// flushed to a disk either.
std::optional<int> WriteIntoStream(const std::string& target, const std::string& content) {
  const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int error = WriteAll(fd, content) ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return error;
  return std::nullopt;
}

// How one target is written; the ways are carried out in this order, the undoable one last.
enum class Way { IntoStream, InPlace, ByRename };

struct StagedFile {
  std::string target;  // the path with its links followed
  Way way = Way::ByRename;
  std::string temporary;  // holds the whole new content when the way is ByRename
  bool existed = false;
};

// What kind of thing the target is, and whether it may be written: nothing, or the errno. Sets
// the way a target that exists is written.
std::optional<int> ExaminePath(const std::string& path, StagedFile& staged) {
  // A stream the kernel's own links lead to (/dev/stdout → /proc/self/fd/1 → a pipe, whose link
  // reads "pipe:[…]", no path) is opened through the path itself.
  struct stat through {};
  if (stat(path.c_str(), &through) == 0 &&
      (S_ISCHR(through.st_mode) || S_ISFIFO(through.st_mode))) {
    staged.target = path;
    staged.existed = true;
    staged.way = Way::IntoStream;
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return std::nullopt;
  }
  if (!FollowLinks(path, staged.target)) return errno;
  struct stat existing {};
  staged.existed = stat(staged.target.c_str(), &existing) == 0;
  if (!staged.existed) return std::nullopt;
  if (S_ISDIR(existing.st_mode)) return EISDIR;
  // A socket takes no file; a block device is a disk, which no pattern should be written over.
  if (S_ISSOCK(existing.st_mode) || S_ISBLK(existing.st_mode)) return ENOTSUP;
  if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) staged.way = Way::IntoStream;
  // A file the user made read-only is left alone, as writing into it in place would have been
  // refused; replacing it by a rename would silently ignore that protection.
  if (faccessat(AT_FDCWD, staged.target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return std::nullopt;
}

// Checks the target and, for a file, writes the whole content into a temporary beside it.
std::optional<int> Stage(const std::string& path, const std::string& content, StagedFile& staged) {
  if (const auto refused = ExaminePath(path, staged)) return refused;
  if (staged.way == Way::IntoStream) return std::nullopt;

  const int fd = CreateTemporaryFile(staged.target, staged.temporary);
  if (fd < 0) {
    staged.temporary.clear();
    // A folder that allows no new file may still hold a file that may be written.
    if (errno == EACCES && staged.existed) {
      staged.way = Way::InPlace;
      return std::nullopt;
    }
    return errno;
  }
  // A rewritten file keeps the permission bits it had; a new one has those the umask gives.
  struct stat existing {};
  int error = 0;
  if (staged.existed && stat(staged.target.c_str(), &existing) == 0 &&
      fchmod(fd, existing.st_mode & 07777) != 0) {
    error = errno;
    close(fd);
  } else {
    error = WriteAndClose(fd, content);
  }
  if (error != 0) {
    unlink(staged.temporary.c_str());
    staged.temporary.clear();
    return error;
  }
  return std::nullopt;
}

void RemoveTemporaries(std::vector<StagedFile>& staged) {
  for (StagedFile& file : staged) {
    if (!file.temporary.empty()) unlink(file.temporary.c_str());
    file.temporary.clear();
  }
}

}  // namespace

std::optional<FileWriteFailure> WriteFilesAtomically(const std::vector<FileToWrite>& files) {
  std::vector<StagedFile> staged(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const auto error = Stage(files[i].path, files[i].content, staged[i])) {
      RemoveTemporaries(staged);
      return FileWriteFailure{files[i].path, *error};
    }
  }
  // The streams and the files rewritten in place cannot be taken back, so they go before any
  // rename; a failure among them leaves every file that is renamed into place as it was.
  for (const Way way : {Way::IntoStream, Way::InPlace}) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (staged[i].way != way) continue;
      const auto error = way == Way::IntoStream
                             ? WriteIntoStream(staged[i].target, files[i].content)
                             : RewriteInPlace(staged[i].target, files[i].content);
      if (error) {
        RemoveTemporaries(staged);
        return FileWriteFailure{files[i].path, *error};
      }
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (staged[i].way != Way::ByRename) continue;
    if (std::rename(staged[i].temporary.c_str(), staged[i].target.c_str()) != 0) {
      const int error = errno;
      RemoveTemporaries(staged);
      // The files this call brought into being go again; a replaced one cannot have its old
      // content back.
      for (std::size_t j = 0; j < i; ++j) {
        if (staged[j].way == Way::ByRename && !staged[j].existed) unlink(staged[j].target.c_str());
      }
      return FileWriteFailure{files[i].path, error};
    }
    staged[i].temporary.clear();
  }
  return std::nullopt;
}

std::optional<int> WriteFileAtomically(const std::string& path, const std::string& content) {
  if (const auto failure = WriteFilesAtomically({{path, content}})) return failure->error;
  return std::nullopt;
}

std::optional<int> CheckWriteTarget(const std::string& path) {
  StagedFile staged;
  if (const auto refused = ExaminePath(path, staged)) return refused;
  if (staged.existed) return std::nullopt;
  // A new file needs a folder that exists and lets a file be made in it.
  std::string folder = FolderOf(staged.target);
  if (folder.empty()) folder = ".";
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  return std::nullopt;
}

bool SameWriteTarget(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::string target_a;
  std::string target_b;
  if (!FollowLinks(a, target_a) || !FollowLinks(b, target_b)) return false;
  struct stat info_a {};
  struct stat info_b {};
  if (stat(target_a.c_str(), &info_a) == 0 && stat(target_b.c_str(), &info_b) == 0) {
    return info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
  }
  // Not made yet: the same place written two ways ("x.dxf", "./x.dxf").
  std::error_code error;
  const auto place = [&error](const std::string& path) {
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  };
  return place(target_a) == place(target_b);
}

bool NamesStandardOutput(const std::string& path) {
  struct stat named {};
  struct stat output {};
  if (stat(path.c_str(), &named) != 0 || fstat(STDOUT_FILENO, &output) != 0) return false;
  return named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENOENT:
      return "нет такой папки";
    case ENOTDIR:
      return "часть пути не является папкой";
    case EACCES:
      return "нет прав на запись";
    case EPERM:
      return "операция не разрешена";
    case ENOSPC:
      return "на диске нет места";
    case EDQUOT:
      return "превышена дисковая квота";
    case EROFS:
      return "файловая система только для чтения";
    case EISDIR:
      return "на этом месте папка";
    case ENOTSUP:
      return "на этом месте не файл, а сокет или блочное устройство";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case ELOOP:
      return "слишком много символических ссылок";
    case EFBIG:
      return "файл слишком велик";
    case EIO:
      return "ошибка ввода-вывода";
    case ETXTBSY:
      return "файл занят";
    default:
      return std::strerror(error);
  }
}
