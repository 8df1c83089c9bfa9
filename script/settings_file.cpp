// The settings file Kvel_ini.txt: the beginning of its first line is the user's AutoCAD OSMODE
// value, which the script restores after drawing with object snaps off.
#include "settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

const char* const kSettingsMissingMessage =
    "Не найден файл Kvel_ini.txt!\rЕще раз прочтите пункт 4а)\rописания работы программы.";

namespace {

const char* const kSettingsFileName = "Kvel_ini.txt";

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kCtrlZ = 26;  // the old end-of-text mark

// Reads the file one byte at a time, with one byte of look-ahead for a carriage return.
class ByteReader {
 public:
  static constexpr int kEnd = -1;

  explicit ByteReader(int fd) : fd_(fd) {}

  // The next byte (0..255), or kEnd at the end of the file or on a read error.
  int Next() {
    if (pending_ != kEnd) return std::exchange(pending_, kEnd);
    unsigned char byte = 0;
    for (;;) {
      const ssize_t got = read(fd_, &byte, 1);
      if (got == 1) return byte;
      if (got < 0 && errno == EINTR) continue;
      return kEnd;
    }
  }

  void PutBack(int byte) { pending_ = byte; }

 private:
  int fd_;
  int pending_ = kEnd;
};

// At most six bytes of the first line, taken as they stand: nothing is trimmed or checked. A
// carriage return ends the line only together with a line feed; alone it is dropped.
std::string FirstLine(int fd) {
  ByteReader reader(fd);
  std::string taken;
  while (taken.size() < kOsmodeTextMaxLength) {
    const int byte = reader.Next();
    if (byte == ByteReader::kEnd || byte == kLineFeed || byte == kCtrlZ) break;
    if (byte == kCarriageReturn) {
      const int after = reader.Next();
      if (after == ByteReader::kEnd || after == kLineFeed) break;
      reader.PutBack(after);
      continue;
    }
    taken += static_cast<char>(byte);
  }
  return taken;
}

}  // namespace

std::optional<std::string> ReadSettingsFile() {
  const int fd = open(kSettingsFileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;

  // Any other failure to open is silent: the script then restores an empty object-snap value.
  if (fd < 0) return std::string();
  std::string text = FirstLine(fd);
  close(fd);
  return text;
}
