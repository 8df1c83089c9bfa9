// Heron's formula for the triangles of the development area, and how far the summary gets when
// one of them faults.
#include "summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_fault.h"
#include "float_fault.h"
#include "recording_view.h"

namespace {

TEST(TriangleArea, RightTriangleThreeFourFive) { EXPECT_EQ(TriangleArea(0, 0, 3, 0, 0, 4), 6); }

TEST(TriangleArea, CollinearVerticesCanFaultThroughRounding) {
  ExpectFault([] { TriangleArea(0, 0, 0.9, 1.8, 3.1, 6.2); }, "Invalid floating point operation");
}

TEST(ShowSummary, FaultInTheAreasLeavesTheCaptionsButNoReport) {
  ClassicDevelopment development;
  development.S = 1;
  development.B1 = 1174.004;
  development.B2 = 535.5;
  // Arc point 0, A and point 1 on one line: the first triangle of the area faults.
  development.a = {0.9, 1.8};
  development.points[1] = {3.1, 6.2};
  RecordingView view;
  EXPECT_THROW(ShowSummary(development, '.', view), FloatingPointFault);
  const std::vector<std::string> expected_events = {"dimensions 1174.00 535.50"};
  EXPECT_EQ(view.events, expected_events);
}

}  // namespace
