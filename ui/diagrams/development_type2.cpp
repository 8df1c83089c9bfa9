// The type-2 development as type2_diagram shows it: the arc's ends 9 and 19 highest, C and C1 below
// them, the arc bulging out between 5 and 9. The shape is that of 500 x 100 x 160 x 200.
#include "development_drawing.h"
#include "diagram_widget.h"

namespace diagrams {

const DevelopmentPicture& DevelopmentType2Picture() {
  using enum PatternPoint;
  static const DevelopmentPicture picture{
      // type2_diagram stretches the drawing over its whole frame.
      .placement = PlaceInWindow(kType2DiagramFrame, false),
      .arc = {QPointF(0, 0), QPointF(96.1, 16.1), QPointF(182.4, 61.4), QPointF(251.2, 130.4),
              QPointF(296.0, 216.9), QPointF(311.1, 313.2), QPointF(296.5, 409.5),
              QPointF(253.6, 497.1), QPointF(185.7, 566.9)},
      .a = QPointF(99.8, 197.2),
      .b = QPointF(149.6, 348.9),
      .c = QPointF(69.1, 408.0),
      // The outermost point of the round edge, near point 6.
      .widest = QPointF(311.2, 313.4),
      .highest = QPointF(185.7, 566.9),
      .height_line_x = 325,
      .height_line_top = 48,
      .height_line_bottom = 210,
      .width_line_y = 253,
      .width_line_left = 366,
      .width_line_right = 656,
      .point_names =
          {
              {"0", nullptr, P0, Side::Below},
              {"2", "12", P2, Side::Below},
              {"3", nullptr, P3, Side::BelowRight},
              {"4", nullptr, P4, Side::BelowRight},
              {"5", "15", P5, Side::BelowRight},
              {"7", nullptr, P7, Side::Right},
              {"9", "19", P9, Side::AboveRight},
              {"1", nullptr, P1, Side::Above},
              {"A", "A1", A, Side::AboveLeft},
              {"B", "B1", B, Side::Left},
              {"C", "C1", C, Side::Left},
          },
      .length_names =
          {
              {"L1", A, P0, 0.45, Side::Left},
              {"L2", A, P2, 0.7, Side::Left},
              {"L3", A, P3, 0.6, Side::Left},
              {"L4", A, P4, 0.55, Side::Below},
              {"L5", A, P5, 0.6, Side::Below},
              {"L5", B, P5, 0.5, Side::Right},
              {"L1", B, P9, 0.5, Side::Right},
          },
  };
  return picture;
}

}  // namespace diagrams
