// The rules a piece's name must keep before it becomes a file name.
#include "piece_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Repeated("ж", 100) holds 100 characters but 200 bytes in UTF-8, so the cases at 100 and 101 show
// that the limit counts characters and not bytes.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The name is a std::string so that it can carry a zero byte: the Nul case passes the length 3
// itself, because building from the bare literal would stop after "a".
struct NameCase {
  const char* label;
  std::string name;
  bool accepted;
};

// The case by its name in the test log, not as a dump of its bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class PieceNames : public testing::TestWithParam<NameCase> {};

TEST_P(PieceNames, AreCheckedBeforeNamingAFile) {
  const NameCase& c = GetParam();
  // An empty optional means the name is accepted; otherwise it holds the problem's text, which is
  // printed when the expectation fails.
  const auto problem = batch::NameProblem(c.name);
  EXPECT_EQ(!problem.has_value(), c.accepted) << (problem ? *problem : "accepted");
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
// Two literals are split before "b" because a hex escape takes in every hex digit that follows,
// and \x9Bb would be read as one oversized character.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceNames,
    testing::Values(
        NameCase{"Plain", "P-101_a", true}, NameCase{"SpacesAndDots", "duct 2.b", true},
        NameCase{"Cyrillic", "Переход №3", true},
        NameCase{"HundredCyrillicCharacters", Repeated("ж", 100), true},
        NameCase{"Empty", "", false}, NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false},
        NameCase{"ParentPath", "../x", false}, NameCase{"SubFolder", "a/b", false},
        NameCase{"AbsolutePath", "/etc/passwd", false}, NameCase{"Backslash", "a\\b", false},
        NameCase{"FileSeparatorOfTheResults", "a|b", false}, NameCase{"Newline", "a\nb", false},
        NameCase{"Tab", "a\tb", false}, NameCase{"Nul", std::string("a\0b", 3), false},
        NameCase{"Escape", "a\x1b[2Jb", false}, NameCase{"Delete", "a\x7f", false},
        NameCase{"C1Control",
                 "a\xC2\x9B"
                 "b",
                 false},
        NameCase{"InvalidUtf8Cp1251", "\xCF\xE5\xF0\xE5\xF5\xEE\xE4", false},
        NameCase{"OverlongSlash",
                 "a\xC0\xAF"
                 "b",
                 false},
        NameCase{"TruncatedSequence", "a\xD0", false},
        NameCase{"HundredAndOneCharacters", Repeated("ж", 101), false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
