// The settings file: what is taken from the first line of Kvel_ini.txt, and the outcome of each
// way the file can fail to open.
#include "settings_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using SettingsFileTest = TempFolderTest;

TEST_F(SettingsFileTest, TakesAtMostSixCharactersOfTheFirstLine) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  // Dropped carriage returns use up none of the six places: "12\r34567" gives "123456". The limit
  // counts bytes, so a byte order mark takes three places and leaves room for "153". Literals are
  // split after "\x1A" and "\xBF" so that the digits behind them do not join the escape.
  const Row rows[] = {
      {"delivered_file", "15359\r\n", "15359"},
      {"line_feed_alone_ends_the_line", "15359\n", "15359"},
      {"no_line_end", "15359", "15359"},
      {"sixth_character_ends_it", "1234567\r\n", "123456"},
      {"spaces_are_kept", "  15359\r\n", "  1535"},
      {"lone_carriage_return_dropped_and_not_counted", "12\r34567", "123456"},
      {"carriage_returns_before_line_end", "12\r\r\n34", "12"},
      {"carriage_return_at_end_of_file", "12\r", "12"},
      {"ctrl_z_ends_it",
       "12\x1A"
       "34",
       "12"},
      {"carriage_return_before_ctrl_z",
       "12\r\x1A"
       "34",
       "12"},
      {"only_the_first_line", "1\n2\r\n", "1"},
      {"empty_first_line", "\r\n15359", ""},
      {"empty_file", "", ""},
      {"byte_order_mark_counts_as_three",
       "\xEF\xBB\xBF"
       "15359\r\n",
       "\xEF\xBB\xBF"
       "153"},
      {"bytes_taken_as_they_stand", "a\tb\x80\x01\r\n", "a\tb\x80\x01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row reuses the same file name, so the earlier bytes must be replaced completely.
    WriteBytes("Kvel_ini.txt", row.bytes);
    // The expected text is wrapped in an optional so that an empty line is told apart from
    // std::nullopt, the result for a missing file.
    EXPECT_EQ(ReadSettingsFile(), std::optional<std::string>(row.expected));
  }
}

TEST_F(SettingsFileTest, MissingFileGivesNothing) { EXPECT_EQ(ReadSettingsFile(), std::nullopt); }

// A name that opens but cannot be read (a folder) keeps what was taken: nothing.
TEST_F(SettingsFileTest, UnreadableFileGivesEmptyTextSilently) {
  std::filesystem::create_directory("Kvel_ini.txt");
  EXPECT_EQ(ReadSettingsFile(), std::optional<std::string>(""));
}

TEST_F(SettingsFileTest, FileThatCannotBeOpenedGivesEmptyTextSilently) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not stop the superuser";
  WriteBytes("Kvel_ini.txt", "15359\r\n");
  // The file exists but may not be opened, which must give empty text and not the std::nullopt of
  // a missing file.
  std::filesystem::permissions("Kvel_ini.txt", std::filesystem::perms::none);
  EXPECT_EQ(ReadSettingsFile(), std::optional<std::string>(""));
}

}  // namespace
