// The three file exports through their shared API: what they write, what they refuse, and how they
// fail, each leaving no partial file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "export_formats.h"
#include "fold_message.h"
#include "pattern_exports.h"
#include "sample_pattern.h"
#include "temp_folder.h"

namespace {

using Save =
    std::function<std::optional<std::string>(const precise::FlatPattern&, const std::string&)>;

// The names are relative, so the saves and the mkdir and chmod tests meet in the working
// directory, which has to be the fixture's folder.
struct Export {
  const char* file;
  Save save;
};

// Four rows over three writers: PDF appears twice because its paper is an argument, which the
// lambdas fix to fit Save's two parameters. The file names differ so that all the rows can write
// into one folder.
const Export kExports[] = {
    {"piece.dxf", [](const precise::FlatPattern& p,
                     const std::string& path) { return exports::SaveDxf(p, path); }},
    {"piece.svg", exports::SaveSvg},
    {"piece.pdf",
     [](const precise::FlatPattern& p, const std::string& path) {
       return exports::SavePdf(p, path, exports::Paper::A4);
     }},
    {"piece-fit.pdf",
     [](const precise::FlatPattern& p, const std::string& path) {
       return exports::SavePdf(p, path, exports::Paper::Fit);
     }},
};

// Compared whole with the returned optional, so a save that wrongly succeeds (nullopt) fails the
// comparison too.
std::string WriteFailure(const std::string& file, const char* reason) {
  return "Не удалось записать файл \"" + file + "\": " + reason;
}

class ExportFiles : public TempFolderTest {};

TEST_F(ExportFiles, EachExportWritesOneCompleteFile) {
  const precise::FlatPattern pattern = SamplePattern();
  for (const Export& e : kExports) {
    EXPECT_EQ(e.save(pattern, e.file), std::nullopt) << e.file;
  }
  // The whole listing is compared, so a leftover temporary file fails it. The names stand in byte
  // order: '-' (0x2D) comes before '.' (0x2E).
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"piece-fit.pdf", "piece.dxf", "piece.pdf", "piece.svg"}));
  EXPECT_EQ(ReadBytes("piece.dxf"), exports::DxfText(pattern));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(ReadBytes("piece.svg").rfind("<?xml", 0), 0u);
  const std::string pdf = ReadBytes("piece.pdf");
  // The five-byte end marker must start within the last 8 bytes, leaving at most 3 after it. The
  // prefix is tested first, so an empty file fails before the subtraction can matter.
  EXPECT_TRUE(pdf.starts_with("%PDF-") && pdf.find("%%EOF", pdf.size() - 8) != std::string::npos);
}

TEST_F(ExportFiles, AFoldedPatternIsRefusedAndTheOldFileKept) {
  const precise::FlatPattern folded = SamplePattern(true);
  for (const Export& e : kExports) {
    // Known contents in place beforehand show whether a refused save touched the file.
    WriteBytes(e.file, "old");
    const std::optional<std::string> message = e.save(folded, e.file);
    // Stops the test here, as the next lines dereference the message.
    ASSERT_TRUE(message.has_value()) << e.file;
    EXPECT_NE(message->find(std::string("\"") + e.file + "\""), std::string::npos) << *message;
    EXPECT_NE(message->find(precise::kFoldFault), std::string::npos) << *message;
    EXPECT_EQ(ReadBytes(e.file), "old");
  }
  EXPECT_EQ(Entries().size(), std::size(kExports));
}

TEST_F(ExportFiles, ADirectoryInTheTargetsPlaceIsReportedWithTheSystemsReason) {
  const precise::FlatPattern pattern = SamplePattern();
  for (const Export& e : kExports) {
    ASSERT_EQ(mkdir(e.file, 0755), 0);
    EXPECT_EQ(e.save(pattern, e.file), WriteFailure(e.file, "на этом месте папка"));
  }
  // Only the directories: no temporary file left behind.
  EXPECT_EQ(Entries().size(), std::size(kExports));
}

TEST_F(ExportFiles, AnUnwritableFolderIsReportedAndLeftEmpty) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not stop the superuser";
  const precise::FlatPattern pattern = SamplePattern();
  // Without the write bit no file can be created, while read and search still let Entries() list
  // the folder.
  ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
  for (const Export& e : kExports) {
    EXPECT_EQ(e.save(pattern, e.file), WriteFailure(e.file, "нет прав на запись"));
  }
  EXPECT_TRUE(Entries().empty());
}

TEST(PaperByName, ReadsTheSizesAndFitInAnyCase) {
  const struct {
    const char* name;
    std::optional<exports::Paper> paper;
  } rows[] = {
      {"A4", exports::Paper::A4},   {"a3", exports::Paper::A3}, {"A2", exports::Paper::A2},
      {"a1", exports::Paper::A1},   {"A0", exports::Paper::A0}, {"fit", exports::Paper::Fit},
      {"FIT", exports::Paper::Fit}, {"", std::nullopt},         {"A5", std::nullopt},
      {"letter", std::nullopt},     {"A4 ", std::nullopt},      {"fitt", std::nullopt},
  };
  // "A4 " and "fitt" show that the whole name must match, not just its beginning.
  for (const auto& row : rows) {
    EXPECT_EQ(exports::PaperByName(row.name), row.paper) << '"' << row.name << '"';
  }
}

}  // namespace
