// The type-1 development as type1_diagram shows it: C and C1 highest, B-9 nearly level, the arc's
// ends 9 and 19 outermost. The shape is that of the window's initial inputs (500 x 300 x 160 x
// 200).
#include "development_drawing.h"
#include "diagram_widget.h"

namespace diagrams {

const DevelopmentPicture& DevelopmentType1Picture() {
  using enum PatternPoint;
  static const DevelopmentPicture picture{
      // type1_diagram's frame is 425 x 329; the drawing keeps its proportions, 425 x 238,
      // centred: from client y 25 down.
      .placement = PlaceInWindow(kType1DiagramFrame, true),
      .arc = {QPointF(0, 0), QPointF(97.0, 8.9), QPointF(191.3, 33.5), QPointF(281.0, 71.7),
              QPointF(363.8, 123.0), QPointF(437.0, 187.4), QPointF(499.5, 262.2),
              QPointF(550.3, 345.3), QPointF(587.0, 435.6)},
      .a = QPointF(99.8, 344.8),
      .b = QPointF(228.1, 439.9),
      .c = QPointF(257.0, 535.5),
      .widest = QPointF(587.0, 435.6),
      .highest = QPointF(257.0, 535.5),
      .height_line_x = 325,
      .height_line_top = 53,
      .height_line_bottom = 197,
      .width_line_y = 251,
      .width_line_left = 366,
      .width_line_right = 682,
      .point_names =
          {
              {"0", nullptr, P0, Side::Below},
              {"2", "12", P2, Side::Below},
              {"3", nullptr, P3, Side::BelowRight},
              {"4", nullptr, P4, Side::BelowRight},
              {"5", "15", P5, Side::BelowRight},
              {"7", nullptr, P7, Side::Right},
              {"9", "19", P9, Side::Right},
              {"1", nullptr, P1, Side::Above},
              {"A", "A1", A, Side::AboveLeft},
              {"B", "B1", B, Side::AboveLeft},
              {"C", "C1", C, Side::Above},
          },
      .length_names =
          {
              {"L1", A, P0, 0.45, Side::Left},
              {"L2", A, P2, 0.7, Side::Left},
              {"L3", A, P3, 0.7, Side::Left},
              {"L4", A, P4, 0.7, Side::Left},
              {"L5", A, P5, 0.7, Side::Left},
              {"L5", B, P5, 0.5, Side::Right},
              {"L1", B, P9, 0.5, Side::Below},
          },
  };
  return picture;
}

}  // namespace diagrams
