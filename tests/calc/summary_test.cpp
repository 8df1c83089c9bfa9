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

TEST(PlTreug, RightTriangleThreeFourFive) { EXPECT_EQ(PlTreug(0, 0, 3, 0, 0, 4), 6); }

TEST(PlTreug, CollinearVerticesCanFaultThroughRounding) {
  ExpectFault([] { PlTreug(0, 0, 0.9, 1.8, 3.1, 6.2); }, "Invalid floating point operation");
}

TEST(RazvObshee, FaultInTheAreasLeavesTheCaptionsButNoReport) {
  TRazvDannye razv;
  razv.S = 1;
  razv.B1 = 1174.004;
  razv.B2 = 535.5;
  // Arc point 0, A and point 1 on one line: the first triangle of the area faults.
  razv.XA = 0.9;
  razv.YA = 1.8;
  razv.RazvX[0] = 3.1;
  razv.RazvY[0] = 6.2;
  RecordingView view;
  EXPECT_THROW(RazvObshee(razv, view), FloatingPointFault);
  const std::vector<std::string> expectedEvents = {"dimensions 1174.00 535.50"};
  EXPECT_EQ(view.events, expectedEvents);
}

}  // namespace
