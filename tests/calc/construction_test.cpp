// The construction from typed dimensions to the finished development: every point, the type,
// the overall dimensions, the report, and how far a command gets when a fault stops it.
#include "construction.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "classic_run.h"
#include "float_fault.h"
#include "initial_report.h"
#include "neutral_layer.h"
#include "number_text.h"
#include "recording_view.h"

namespace {

// The window's initial texts, and the same piece made flat enough for type 2.
const EditTexts kHeight100 = Texts("0.5", "100", "500", "160", "200");

class Construction : public testing::Test {
 protected:
  // The Calculate command, as the window runs it.
  void Calculate(const EditTexts& texts) { development = Calculated(texts, view).development; }

  std::string Point(double x, double y) { return Fixed10_4(x) + "," + Fixed10_4(y); }

  ClassicDevelopment development;
  RecordingView view;
};

struct PointRow {
  const char* name;
  double x, y;
  const char* expected;
};

TEST_F(Construction, InitialInputsGiveTheMarkingCoordinatesOfTypeOne) {
  Calculate(kInitialEditTexts);
  const auto& p = development.points;
  // The coordinates of the script file's worked example, in fixed 10/4.
  const PointRow rows[] = {
      {"point 1", p[1].x, p[1].y, "0.0000,344.7707"},
      {"point 2", p[2].x, p[2].y, "97.0362,8.9455"},
      {"point 3", p[3].x, p[3].y, "191.3363,33.5124"},
      {"point 4", p[4].x, p[4].y, "280.9896,71.7003"},
      {"point 5", p[5].x, p[5].y, "363.8182,123.0370"},
      {"point 6", p[6].x, p[6].y, "436.9541,187.4356"},
      {"point 7", p[7].x, p[7].y, "499.4829,262.1764"},
      {"point 8", p[8].x, p[8].y, "550.3216,345.3116"},
      {"point 9", p[9].x, p[9].y, "587.0021,435.5922"},
      {"A", development.a.x, development.a.y, "99.8475,344.7707"},
      {"B", development.b.x, development.b.y, "228.0905,439.9350"},
      {"C", development.c.x, development.c.y, "257.0240,535.4985"},
  };
  for (const PointRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Point(row.x, row.y), row.expected);
  }
  EXPECT_EQ(p[1].x, 0);
  EXPECT_EQ(development.a.y, p[1].y);
  EXPECT_EQ(DevelopmentType(development), 1);
  EXPECT_EQ(development.B1, 2 * p[9].x);
  EXPECT_EQ(development.B2, development.c.y);
  EXPECT_EQ(NeutralDiameter(development.S, development.Dv), 499.5);
  // The typed sides stay as typed beside the developed ones.
  EXPECT_EQ(development.L1, 160);
  EXPECT_EQ(development.L2, 200);
  EXPECT_EQ(FormatFixed(development.developed_L1, 18, 6, '.'), "159.695051");
  EXPECT_EQ(FormatFixed(development.developed_L2, 18, 6, '.'), "199.695051");
}

TEST_F(Construction, InitialInputsShowTheCaptionsAndTheNineLineReport) {
  Calculate(kInitialEditTexts);
  const std::vector<std::string> expected_events = {"diagram 1", "dimensions 1174.00 535.50",
                                                    "report shown", "report text"};
  EXPECT_EQ(view.events, expected_events);
  EXPECT_EQ(view.report, InitialReport("\r"));
}

// Every number of the record, in declaration order.
std::vector<double> Numbers(const ClassicDevelopment& r) {
  std::vector<double> numbers = {r.S,   r.H,    r.Dv,  r.L1,  r.L2,  r.developed_L1, r.developed_L2,
                                 r.B1,  r.B2,   r.a.x, r.a.y, r.b.x, r.b.y,          r.c.x,
                                 r.c.y, r.chord};
  for (const PlanePoint& point : r.points) numbers.insert(numbers.end(), {point.x, point.y});
  numbers.insert(numbers.end(), r.true_lengths.begin(), r.true_lengths.end());
  return numbers;
}

TEST_F(Construction, CalculationFromAFinishedRecordGivesTheSameRecord) {
  Calculate(kInitialEditTexts);
  const std::vector<double> first = Numbers(development);
  // The sides are developed from the typed ones, never from the developed ones again.
  const ClassicOutcome again = CalculateClassic(kInitialEditTexts, '.', view, development);
  ASSERT_TRUE(std::holds_alternative<ClassicResult>(again));
  EXPECT_EQ(Numbers(std::get<ClassicResult>(again).development), first);
}

TEST_F(Construction, FlatPieceIsOfTypeTwoWithTheFinePass) {
  Calculate(kHeight100);
  EXPECT_EQ(DevelopmentType(development), 2);
  const PointRow rows[] = {
      {"B", development.b.x, development.b.y, "149.56,348.91"},
      {"C", development.c.x, development.c.y, "69.06,407.98"},
      {"point 9", development.points[9].x, development.points[9].y, "185.69,566.92"},
  };
  for (const PointRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Fixed9_2(row.x) + "," + Fixed9_2(row.y), row.expected);
  }

  const FineChain chain =
      BuildFineChain(development, NeutralDiameter(development.S, development.Dv));
  EXPECT_EQ(chain.x[0], development.points[5].x);
  EXPECT_EQ(chain.y[0], development.points[5].y);
  std::size_t greatest = 0;
  for (std::size_t m = 1; m < chain.x.size(); ++m) {
    if (chain.x[m] > chain.x[greatest]) greatest = m;
  }
  EXPECT_EQ(greatest, 8u);
  EXPECT_EQ(Fixed9_2(chain.x[8]), "311.17");
  // Fine point 8 stands for the plan angle of point 6 and lies just beyond it.
  EXPECT_EQ(Fixed9_2(development.points[6].x), "311.12");
  // The chain is not forced onto point 9.
  EXPECT_EQ(Fixed9_2(chain.x[32]) + "," + Fixed9_2(chain.y[32]), "184.51,567.12");

  EXPECT_EQ(development.B1, 2 * chain.x[8]);
  EXPECT_EQ(development.B2, development.points[9].y);
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events[0], "diagram 2");
  EXPECT_EQ(view.events[1], "dimensions 622.34 566.92");
}

TEST_F(Construction, TypeTwoZoomCornersOfTheScriptExample) {
  // The script's type-2 zoom window spans 1.2 × the x of point 5 and reaches 10 above point 9.
  Calculate(Texts("0.5", "50", "300", "160", "200"));
  EXPECT_EQ(DevelopmentType(development), 2);
  EXPECT_EQ(Fixed10_4(StoreDouble(1.2L * development.points[5].x)), "246.6809");
  EXPECT_EQ(Fixed10_4(StoreDouble(development.points[9].y + 10.0L)), "326.9246");
}

// How far a command got is what the window shows after a fault, and what the record then holds.
TEST_F(Construction, OverflowBeforeTheTypeDecisionShowsNothing) {
  ClassicDevelopment start;
  start.points[2].x = -1;
  start.B1 = -1;
  const ClassicOutcome outcome = CalculateClassic(
      Texts("0.5e160", "300e160", "500e160", "160e160", "200e160"), '.', view, start);
  const auto* failure = std::get_if<ClassicFailure>(&outcome);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->error, "Floating point overflow");
  EXPECT_TRUE(failure->in_construction);
  EXPECT_TRUE(view.events.empty());
  // The sides are developed and the steps before the first circle intersection are stored; the
  // point that intersection sought and everything after it keep the start record's values.
  const ClassicDevelopment& left = failure->development;
  EXPECT_LT(left.developed_L1, 160e160);
  EXPECT_EQ(left.a.x, left.developed_L2 / 2);
  EXPECT_GT(left.points[1].y, 0);
  EXPECT_EQ(left.points[2].x, -1);
  EXPECT_EQ(left.B1, -1);
}

TEST_F(Construction, FaultInTheFinePassLeavesOnlyTheTypeTwoDiagram) {
  ClassicDevelopment start;
  start.B1 = -1;
  const ClassicOutcome outcome =
      CalculateClassic(Texts("2.304", "4.610", "1220.942", "862.113", "862.592"), '.', view, start);
  const auto* failure = std::get_if<ClassicFailure>(&outcome);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->error, "Invalid floating point operation");
  const std::vector<std::string> expected_events = {"diagram 2"};
  EXPECT_EQ(view.events, expected_events);
  EXPECT_EQ(failure->development.B1, -1);
}

}  // namespace
