// The construction from typed dimensions to the finished development: every point, the type,
// the overall dimensions, the report, and how far a command gets when a fault stops it.
#include "construction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_fault.h"
#include "float_fault.h"
#include "input_steps.h"
#include "neutral_layer.h"
#include "number_text.h"
#include "recording_view.h"

namespace {

EditTexts Texts(const char* s, const char* h, const char* dv, const char* l1, const char* l2) {
  EditTexts texts;
  texts.S = s;
  texts.H = h;
  texts.Dv = dv;
  texts.L1 = l1;
  texts.L2 = l2;
  return texts;
}

// The window's initial texts, and the same piece made flat enough for type 2.
const EditTexts kInitial = Texts("0.5", "300", "500", "160", "200");
const EditTexts kHeight100 = Texts("0.5", "100", "500", "160", "200");

class Construction : public testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }

  // The Calculate command from the input steps on, as the window runs it.
  void Calculate(const EditTexts& texts) {
    ASSERT_FALSE(ReadInputs(development, texts).has_value());
    ConstructDevelopment(development, view);
  }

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
  Calculate(kInitial);
  const auto& x = development.point_x;
  const auto& y = development.point_y;
  // The coordinates of the script file's worked example, in fixed 10/4.
  const PointRow rows[] = {
      {"point 1", x[0], y[0], "0.0000,344.7707"},
      {"point 2", x[1], y[1], "97.0362,8.9455"},
      {"point 3", x[2], y[2], "191.3363,33.5124"},
      {"point 4", x[3], y[3], "280.9896,71.7003"},
      {"point 5", x[4], y[4], "363.8182,123.0370"},
      {"point 6", x[5], y[5], "436.9541,187.4356"},
      {"point 7", x[6], y[6], "499.4829,262.1764"},
      {"point 8", x[7], y[7], "550.3216,345.3116"},
      {"point 9", x[8], y[8], "587.0021,435.5922"},
      {"A", development.XA, development.YA, "99.8475,344.7707"},
      {"B", development.XB, development.YB, "228.0905,439.9350"},
      {"C", development.XC, development.YC, "257.0240,535.4985"},
  };
  for (const PointRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Point(row.x, row.y), row.expected);
  }
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(development.YA, y[0]);
  EXPECT_EQ(DevelopmentType(development), 1);
  EXPECT_EQ(development.B1, 2 * x[8]);
  EXPECT_EQ(development.B2, development.YC);
  EXPECT_EQ(NeutralDiameter(development, development.Dv), 499.5);
  // The developed sides replace the typed ones.
  EXPECT_EQ(FormatFixed(development.L1, 18, 6), "159.695051");
  EXPECT_EQ(FormatFixed(development.L2, 18, 6), "199.695051");
}

TEST_F(Construction, InitialInputsShowTheCaptionsAndTheNineLineReport) {
  Calculate(kInitial);
  const std::vector<std::string> expectedEvents = {"diagram 1", "dimensions 1174.00 535.50",
                                                   "report shown", "report text"};
  EXPECT_EQ(view.events, expectedEvents);
  EXPECT_EQ(view.report,
            "L1= 358.94; L2= 335.84; L3= 324.43;\r"
            "L4= 327.69; L5= 344.74; 0_2= 97.45;\r"
            "1_A=BC= 99.85; AB= 159.70;\r"
            "Заготовка: площадь 0.629 кв. м;\r"
            "вес (кг): стальная - 2.468; алюминиевая - 0.852;\r"
            "медная - 2.766.\r"
            "Развертка: площадь 0.377 кв. м;\r"
            "вес (кг): стальная - 1.481; алюминиевая - 0.511;\r"
            "медная - 1.660.");
}

// Every number of the record, in declaration order.
std::vector<double> Numbers(const ClassicDevelopment& r) {
  std::vector<double> numbers = {r.S,  r.H,  r.Dv, r.L1, r.L2, r.B1, r.B2,
                                 r.XA, r.YA, r.XB, r.YB, r.XC, r.YC, r.chord};
  numbers.insert(numbers.end(), r.point_x.begin(), r.point_x.end());
  numbers.insert(numbers.end(), r.point_y.begin(), r.point_y.end());
  numbers.insert(numbers.end(), r.true_lengths.begin(), r.true_lengths.end());
  return numbers;
}

TEST_F(Construction, SecondCalculationFromTheSameTextsGivesTheSameRecord) {
  Calculate(kInitial);
  const std::vector<double> first = Numbers(development);
  // The input steps store the typed sides afresh, so they are not developed a second time.
  Calculate(kInitial);
  EXPECT_EQ(Numbers(development), first);
}

TEST_F(Construction, FlatPieceIsOfTypeTwoWithTheFinePass) {
  Calculate(kHeight100);
  EXPECT_EQ(DevelopmentType(development), 2);
  const PointRow rows[] = {
      {"B", development.XB, development.YB, "149.56,348.91"},
      {"C", development.XC, development.YC, "69.06,407.98"},
      {"point 9", development.point_x[8], development.point_y[8], "185.69,566.92"},
  };
  for (const PointRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Fixed9_2(row.x) + "," + Fixed9_2(row.y), row.expected);
  }

  const FineChain chain = BuildFineChain(development, NeutralDiameter(development, development.Dv));
  EXPECT_EQ(chain.x[0], development.point_x[4]);
  EXPECT_EQ(chain.y[0], development.point_y[4]);
  std::size_t greatest = 0;
  for (std::size_t m = 1; m < chain.x.size(); ++m) {
    if (chain.x[m] > chain.x[greatest]) greatest = m;
  }
  EXPECT_EQ(greatest, 8u);
  EXPECT_EQ(Fixed9_2(chain.x[8]), "311.17");
  // Fine point 8 stands for the plan angle of point 6 and lies just beyond it.
  EXPECT_EQ(Fixed9_2(development.point_x[5]), "311.12");
  // The chain is not forced onto point 9.
  EXPECT_EQ(Fixed9_2(chain.x[32]) + "," + Fixed9_2(chain.y[32]), "184.51,567.12");

  EXPECT_EQ(development.B1, 2 * chain.x[8]);
  EXPECT_EQ(development.B2, development.point_y[8]);
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events[0], "diagram 2");
  EXPECT_EQ(view.events[1], "dimensions 622.34 566.92");
}

TEST_F(Construction, TypeTwoZoomCornersOfTheScriptExample) {
  // The script's type-2 zoom window spans 1.2 × the x of point 5 and reaches 10 above point 9.
  Calculate(Texts("0.5", "50", "300", "160", "200"));
  EXPECT_EQ(DevelopmentType(development), 2);
  EXPECT_EQ(Fixed10_4(StoreDouble(1.2L * development.point_x[4])), "246.6809");
  EXPECT_EQ(Fixed10_4(StoreDouble(development.point_y[8] + 10.0L)), "326.9246");
}

// How far a command got is what the window shows after a fault.
TEST_F(Construction, OverflowBeforeTheTypeDecisionShowsNothing) {
  development.point_x[1] = -1;
  development.B1 = -1;
  ASSERT_FALSE(ReadInputs(development, Texts("0.5e160", "300e160", "500e160", "160e160", "200e160"))
                   .has_value());
  ExpectFault([this] { ConstructDevelopment(development, view); }, "Floating point overflow");
  EXPECT_TRUE(view.events.empty());
  // The sides are developed and the steps before the first circle intersection are stored; the
  // point that intersection sought and everything after it keep their old values.
  EXPECT_LT(development.L1, 160e160);
  EXPECT_EQ(development.XA, development.L2 / 2);
  EXPECT_GT(development.point_y[0], 0);
  EXPECT_EQ(development.point_x[1], -1);
  EXPECT_EQ(development.B1, -1);
}

TEST_F(Construction, FaultInTheFinePassLeavesOnlyTheTypeTwoDiagram) {
  development.B1 = -1;
  ASSERT_FALSE(ReadInputs(development, Texts("2.304", "4.610", "1220.942", "862.113", "862.592"))
                   .has_value());
  ExpectFault([this] { ConstructDevelopment(development, view); },
              "Invalid floating point operation");
  const std::vector<std::string> expectedEvents = {"diagram 2"};
  EXPECT_EQ(view.events, expectedEvents);
  EXPECT_EQ(development.B1, -1);
}

}  // namespace
