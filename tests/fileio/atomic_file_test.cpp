// The whole-file writer as a user meets it: rewriting keeps the file's mode, a symbolic link stays
// a link to the rewritten file, and a folder that allows no new file still lets a writable file be
// rewritten in place. Tests that rely on permissions are in AtomicFileAsUser: skipped for root,
// whom permissions do not stop, and run again through an unprivileged user by CTest.
#include "atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path << ": " << std::strerror(errno);
  return info;
}

mode_t ModeOf(const std::string& path) { return StatOf(path).st_mode & 07777; }

// Reports an errno by its name as well, so a failing check says what the system said.
std::string ErrorText(const std::optional<int>& error) {
  return error ? std::strerror(*error) : std::string("success");
}

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Sets a small umask for one scope, so that a file that took the umask's mode shows it plainly.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : previous_(umask(mask)) {}
  ~UmaskScope() { umask(previous_); }

 private:
  mode_t previous_;
};

}  // namespace

class AtomicFile : public TempFolderTest {};

TEST_F(AtomicFile, RewrittenFileKeepsItsPermissionBits) {
  const UmaskScope mask(022);
  for (const mode_t mode : {0600, 0640, 0664, 0755, 0666}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    WriteBytes("a.scr", "old");
    ASSERT_EQ(chmod("a.scr", mode), 0);

    EXPECT_EQ(WriteFileAtomically("a.scr", "new"), std::nullopt);

    EXPECT_EQ(ReadBytes("a.scr"), "new");
    EXPECT_EQ(ModeOf("a.scr"), mode);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.scr"});
    fs::remove("a.scr");
  }
}

// Each link is rewritten through: the file it leads to gets the content, every link stays the
// same link, and no temporary file is left in either folder.
TEST_F(AtomicFile, SymbolicLinkStaysAndItsTargetIsRewritten) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, link text
    std::string target;                                      // the file the links lead to
    bool targetExists;
  };
  const std::string absoluteTarget = (folder_ / "shared/real.scr").string();
  const Row rows[] = {
      {"same_folder", {{"a.scr", "real.scr"}}, "real.scr", true},
      {"other_folder", {{"a.scr", "shared/real.scr"}}, "shared/real.scr", true},
      {"relative_to_the_link_folder",
       {{"links/a.scr", "../shared/real.scr"}},
       "shared/real.scr",
       true},
      {"absolute", {{"a.scr", absoluteTarget}}, "shared/real.scr", true},
      {"chain_of_two",
       {{"a.scr", "links/b.scr"}, {"links/b.scr", "../shared/real.scr"}},
       "shared/real.scr",
       true},
      {"target_not_there_yet", {{"a.scr", "shared/real.scr"}}, "shared/real.scr", false},
  };
  const UmaskScope mask(022);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::create_directory("shared");
    fs::create_directory("links");
    if (row.targetExists) {
      WriteBytes(row.target, "old");
      ASSERT_EQ(chmod(row.target.c_str(), 0640), 0);
    }
    for (const auto& [link, text] : row.links) fs::create_symlink(text, link);
    const std::string written = row.links.front().first;

    EXPECT_EQ(WriteFileAtomically(written, "new"), std::nullopt);

    for (const auto& [link, text] : row.links) {
      EXPECT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link).string(), text) << link;
    }
    EXPECT_TRUE(S_ISREG(StatOf(row.target).st_mode));
    EXPECT_EQ(ReadBytes(row.target), "new");
    EXPECT_EQ(ModeOf(row.target), row.targetExists ? 0640u : 0644u);
    const std::vector<std::string> sharedEntries = EntriesOf("shared");
    const std::vector<std::string> expectedShared = row.target == "real.scr"
                                                        ? std::vector<std::string>{}
                                                        : std::vector<std::string>{"real.scr"};
    EXPECT_EQ(sharedEntries, expectedShared);
    for (const auto& name : Entries()) fs::remove_all(name);
  }
}

TEST_F(AtomicFile, LinkLoopIsReportedAndNothingIsWritten) {
  fs::create_symlink("b.scr", "a.scr");
  fs::create_symlink("a.scr", "b.scr");

  EXPECT_EQ(WriteFileAtomically("a.scr", "new"), ELOOP);

  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.scr", "b.scr"}));
}

// A device written to is a device afterwards: replacing /dev/null by a rename, as root may, would
// have turned it into a plain file that every other program then fills.
TEST_F(AtomicFile, DeviceIsWrittenIntoAndStaysADevice) {
  const struct stat before = StatOf("/dev/null");
  ASSERT_TRUE(S_ISCHR(before.st_mode));

  EXPECT_EQ(WriteFileAtomically("/dev/null", "new"), std::nullopt);

  const struct stat after = StatOf("/dev/null");
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  // A full device says so, and stays what it was.
  EXPECT_EQ(WriteFileAtomically("/dev/full", "new"), ENOSPC);
  EXPECT_TRUE(S_ISCHR(StatOf("/dev/full").st_mode));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(AtomicFile, FifoIsWrittenIntoAndStaysAFifo) {
  ASSERT_EQ(mkfifo("pipe.dxf", 0644), 0);
  std::string received;
  std::thread reader([&received] { received = ReadBytes("pipe.dxf"); });

  const auto error = WriteFileAtomically("pipe.dxf", "new");
  reader.join();

  EXPECT_EQ(error, std::nullopt) << ErrorText(error);
  EXPECT_EQ(received, "new");
  EXPECT_TRUE(S_ISFIFO(StatOf("pipe.dxf").st_mode));
  EXPECT_EQ(Entries(), std::vector<std::string>{"pipe.dxf"});
}

// Found when `--bend-table /dev/stdout | less` said «нет такой папки»: /dev/stdout leads through
// /proc/self/fd/1 to a pipe, whose link reads "pipe:[…]", no path.
TEST_F(AtomicFile, APipeBehindProcsLinkIsWrittenInto) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string path = "/proc/self/fd/" + std::to_string(ends[1]);
  EXPECT_EQ(CheckWriteTarget(path), std::nullopt);
  const auto error = WriteFileAtomically(path, "new");
  close(ends[1]);
  EXPECT_EQ(error, std::nullopt) << ErrorText(error);
  char received[8] = {};
  EXPECT_EQ(read(ends[0], received, sizeof received), 3);
  close(ends[0]);
  EXPECT_EQ(std::string(received), "new");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(AtomicFile, FolderSocketAndLinkToThemAreRefused) {
  fs::create_directory("folder.dxf");
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket_fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket.dxf");
  ASSERT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("socket.dxf", "link.dxf");
  const struct {
    const char* path;
    int error;
  } rows[] = {{"folder.dxf", EISDIR}, {"socket.dxf", ENOTSUP}, {"link.dxf", ENOTSUP}};
  for (const auto& row : rows) {
    EXPECT_EQ(CheckWriteTarget(row.path), row.error) << row.path;
    EXPECT_EQ(WriteFileAtomically(row.path, "new"), row.error) << row.path;
  }
  close(socket_fd);
  EXPECT_TRUE(fs::is_directory("folder.dxf"));
  EXPECT_TRUE(fs::is_socket("socket.dxf"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.dxf", "link.dxf", "socket.dxf"}));
}

TEST_F(AtomicFile, CheckFindsAMissingFolderBeforeAnythingIsWritten) {
  fs::create_directory("folder");
  WriteBytes("plain", "x");
  EXPECT_EQ(CheckWriteTarget("new.dxf"), std::nullopt);
  EXPECT_EQ(CheckWriteTarget("folder/new.dxf"), std::nullopt);
  EXPECT_EQ(CheckWriteTarget("missing/new.dxf"), ENOENT);
  EXPECT_EQ(CheckWriteTarget("plain/new.dxf"), ENOTDIR);
  EXPECT_EQ(CheckWriteTarget("/dev/null"), std::nullopt);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "plain"}));
}

// A set fails as a whole: the file that could be written is not, and an old one keeps its content.
TEST_F(AtomicFile, SetIsWrittenAllOrNone) {
  WriteBytes("old.svg", "old");
  const auto failure =
      WriteFilesAtomically({{"new.dxf", "dxf"}, {"old.svg", "svg"}, {"missing/piece.pdf", "pdf"}});
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->path, "missing/piece.pdf");
  EXPECT_EQ(failure->error, ENOENT);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.svg"});
  EXPECT_EQ(ReadBytes("old.svg"), "old");

  // A full device in the set stops it before any file is renamed into place.
  const auto device = WriteFilesAtomically({{"new.dxf", "dxf"}, {"/dev/full", "svg"}});
  ASSERT_TRUE(device.has_value());
  EXPECT_EQ(device->error, ENOSPC);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.svg"});

  EXPECT_EQ(WriteFilesAtomically({{"new.dxf", "dxf"}, {"old.svg", "svg"}}), std::nullopt);
  EXPECT_EQ(ReadBytes("new.dxf"), "dxf");
  EXPECT_EQ(ReadBytes("old.svg"), "svg");
}

TEST_F(AtomicFile, SameTargetIsFoundUnderAnyName) {
  fs::create_directory("folder");
  WriteBytes("a.dxf", "x");
  fs::create_symlink("a.dxf", "link.dxf");
  EXPECT_TRUE(SameWriteTarget("a.dxf", "link.dxf"));
  EXPECT_TRUE(SameWriteTarget("a.dxf", "./a.dxf"));
  EXPECT_TRUE(SameWriteTarget("new.dxf", "folder/../new.dxf"));
  EXPECT_FALSE(SameWriteTarget("new.dxf", "new.svg"));
  EXPECT_FALSE(SameWriteTarget("a.dxf", "folder/a.dxf"));
}

TEST(WriteFailureReason, CommonReasonsAreRussian) {
  for (const int error : {ENOENT, EACCES, ENOSPC, EROFS, EISDIR, ENOTSUP}) {
    const std::string reason = WriteFailureReason(error);
    // Cyrillic letters take two bytes, each with the high bit set.
    EXPECT_TRUE(std::any_of(reason.begin(), reason.end(), [](char c) { return c & 0x80; }))
        << reason;
  }
  EXPECT_EQ(WriteFailureReason(EBADF), std::strerror(EBADF));
}

class AtomicFileAsUser : public TempFolderTest {
 protected:
  void SetUp() override {
    if (RunningAsRoot()) GTEST_SKIP() << "permissions do not stop the superuser";
    TempFolderTest::SetUp();
  }
  void TearDown() override {
    if (folder_.empty()) return;
    for (const char* sub : {"locked", "open"}) {
      if (fs::exists(folder_ / sub)) fs::permissions(folder_ / sub, fs::perms::owner_all);
    }
    TempFolderTest::TearDown();
  }

  // A folder whose entries may be read and written but to which no entry may be added.
  static void Lock(const std::string& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
};

// The folder refuses the temporary file; the file itself may still be written, so it is
// truncated and written where it stands: the same file, its mode kept, nothing added.
TEST_F(AtomicFileAsUser, WritableFileInLockedFolderIsRewrittenInPlace) {
  fs::create_directory("locked");
  WriteBytes("locked/a.scr", std::string(1000, 'z'));
  ASSERT_EQ(chmod("locked/a.scr", 0640), 0);
  const ino_t inode = StatOf("locked/a.scr").st_ino;
  Lock("locked");

  const auto error = WriteFileAtomically("locked/a.scr", "new");

  EXPECT_EQ(error, std::nullopt) << ErrorText(error);
  EXPECT_EQ(ReadBytes("locked/a.scr"), "new");
  EXPECT_EQ(StatOf("locked/a.scr").st_ino, inode);
  EXPECT_EQ(ModeOf("locked/a.scr"), 0640u);
  EXPECT_EQ(EntriesOf("locked"), std::vector<std::string>{"a.scr"});
}

// What a locked folder still refuses, and the reason given. A file-size limit stops the in-place
// write part way: the failure is reported even though the file is left short.
TEST_F(AtomicFileAsUser, LockedFolderReportsWhatItRefuses) {
  struct Row {
    const char* name;
    const char* existing;  // content of locked/a.scr, or nullptr for no file
    mode_t mode;
    rlim_t sizeLimit;  // RLIM_INFINITY for none
    int error;
  };
  const Row rows[] = {
      {"new_file", nullptr, 0, RLIM_INFINITY, EACCES},
      {"read_only_file", "kept", 0440, RLIM_INFINITY, EACCES},
      {"in_place_write_fails_part_way", "kept", 0640, 1000, EFBIG},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::create_directory("locked");
    if (row.existing != nullptr) {
      WriteBytes("locked/a.scr", row.existing);
      ASSERT_EQ(chmod("locked/a.scr", row.mode), 0);
    }
    Lock("locked");

    rlimit previousLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit limit = previousLimit;
    limit.rlim_cur = std::min(row.sizeLimit, previousLimit.rlim_max);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto error = WriteFileAtomically("locked/a.scr", std::string(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, row.error) << ErrorText(error);
    const std::vector<std::string> expected =
        row.existing ? std::vector<std::string>{"a.scr"} : std::vector<std::string>{};
    EXPECT_EQ(EntriesOf("locked"), expected);
    if (row.error == EACCES && row.existing != nullptr) {
      EXPECT_EQ(ReadBytes("locked/a.scr"), row.existing);
    }
    fs::permissions("locked", fs::perms::owner_all);
    fs::remove_all("locked");
  }
}

// A link in a locked folder to a file in an open one: the temporary goes beside the file, so
// the file is replaced whole (a new inode), not rewritten in place.
TEST_F(AtomicFileAsUser, LinkInLockedFolderReplacesItsTargetWhole) {
  fs::create_directory("open");
  fs::create_directory("locked");
  WriteBytes("open/real.scr", "old");
  fs::create_symlink("../open/real.scr", "locked/a.scr");
  const ino_t inode = StatOf("open/real.scr").st_ino;
  Lock("locked");

  const auto error = WriteFileAtomically("locked/a.scr", "new");

  EXPECT_EQ(error, std::nullopt) << ErrorText(error);
  EXPECT_EQ(ReadBytes("open/real.scr"), "new");
  EXPECT_NE(StatOf("open/real.scr").st_ino, inode);
  EXPECT_TRUE(fs::is_symlink("locked/a.scr"));
  EXPECT_EQ(EntriesOf("open"), std::vector<std::string>{"real.scr"});
}
