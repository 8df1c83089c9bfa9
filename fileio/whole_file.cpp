// Reading a whole file: the C library's stream, its errno worded as the writers word theirs.
#include "whole_file.h"

#include <cerrno>
#include <cstdio>

#include "atomic_file.h"

// Only the errors worded differently for reading are listed; the rest share the writers' texts, so
// EIO reads the same both ways.
std::string ReadFailureReason(int error) {
  switch (error) {
    case ENOENT:
      return "нет такого файла";
    case EACCES:
      return "нет прав на чтение";
    case EISDIR:
      return "это папка";
    default:
      return WriteFailureReason(error);
  }
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return ReadFailureReason(errno);
  char buffer[1 << 16];
  // Bytes are appended, so whatever content held stays in front.
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  // The errno is saved before fclose, which may overwrite it.
  const int error = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  if (error != 0) return ReadFailureReason(error);
  return std::nullopt;
}
