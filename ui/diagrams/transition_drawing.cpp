// The transition piece: front view with the height and the thickness mark, plan with the two sides
// and the diameter. Every point is given in window client pixels, where the edit boxes need it.
#include "transition_drawing.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <tuple>

#include "diagram_frames.h"
#include "drawing_kit.h"

namespace diagrams {
namespace {

// transition_diagram's frame is 497 x 397; the drawing keeps its proportions, 497 x 278,
// centred: from client y 35 down.
constexpr ClientPlacement kPlacement = PlaceInWindow(kTransitionDiagramFrame, true);

constexpr QPointF P(qreal client_x, qreal client_y) { return kPlacement.At(client_x, client_y); }

// Front view: the side L2 above, the diameter Dv below, H between them.
constexpr qreal kFrontTop = 44;
constexpr qreal kFrontBottom = 94;
constexpr qreal kSideLeft = 136;
constexpr qreal kSideRight = 187;
constexpr qreal kRoundLeft = 102;
constexpr qreal kRoundRight = 221;
constexpr qreal kMiddle = (kRoundLeft + kRoundRight) / 2;

// The left dimension lines of both views (H and L1), right of h_edit and l1_edit.
constexpr qreal kLeftDimensionX = 80;

// Plan: the round section around the rectangle L2 x L1.
constexpr qreal kPlanCentreY = 214;
constexpr qreal kRadius = (kRoundRight - kRoundLeft) / 2;
constexpr qreal kRectTop = 199;
constexpr qreal kRectBottom = 229;
constexpr qreal kL2DimensionY = 139;  // under l2_edit
constexpr qreal kDvDimensionY = 299;  // under dv_edit

// The thickness mark: the lowest part of the right wall, shown in section, under s_edit.
constexpr qreal kWallThickness = 6;
constexpr qreal kSectionTop = 68;
constexpr qreal kHatchPitch = 4;
constexpr qreal kSmallArrow = 0.7;
constexpr qreal kInkRight = 229;
constexpr qreal kThicknessLineY = 81;

void DrawFrontView(QPainter& painter) {
  const QPointF top_left = P(kSideLeft, kFrontTop), top_right = P(kSideRight, kFrontTop);
  const QPointF bottom_left = P(kRoundLeft, kFrontBottom);
  const QPointF bottom_right = P(kRoundRight, kFrontBottom);
  const QPointF bottom_middle = P(kMiddle, kFrontBottom);
  painter.drawPolygon(QPolygonF({top_left, top_right, bottom_right, bottom_left}));
  DrawLine(painter, top_left, bottom_middle);
  DrawLine(painter, top_right, bottom_middle);

  // Height H.
  const qreal extension_end = kLeftDimensionX - kExtensionOvershoot;
  DrawLine(painter, P(kSideLeft - kExtensionGap, kFrontTop), P(extension_end, kFrontTop));
  DrawLine(painter, P(kRoundLeft - kExtensionGap, kFrontBottom), P(extension_end, kFrontBottom));
  DrawDimensionLine(painter, P(kLeftDimensionX, kFrontTop), P(kLeftDimensionX, kFrontBottom));
}

// A point on the outer face of the right wall, at the given client row.
QPointF OuterFaceAt(qreal client_y) {
  const qreal t = (client_y - kFrontTop) / (kFrontBottom - kFrontTop);
  return QPointF(kSideRight + t * (kRoundRight - kSideRight), client_y);
}

void DrawThicknessMark(QPainter& painter) {
  // Unit vectors along the wall (downwards) and across it (outwards), in client pixels.
  const QLineF wall(OuterFaceAt(kFrontTop), OuterFaceAt(kFrontBottom));
  const QPointF along = wall.unitVector().p2() - wall.p1();
  const QPointF outwards(along.y(), -along.x());
  const QPointF inset = -outwards * kWallThickness;
  auto client = [](QPointF p) { return P(p.x(), p.y()); };

  // The inner face, ended at the top by a small arc and at the bottom by the lower edge.
  const QPointF outer_top = OuterFaceAt(kSectionTop);
  const QPointF inner_top = outer_top + inset;
  const qreal to_bottom = (kFrontBottom - inner_top.y()) / along.y();
  DrawLine(painter, client(inner_top), client(inner_top + along * to_bottom));
  QPainterPath cap(client(outer_top));
  const QPointF bulge = -along * (kWallThickness * 0.7);
  cap.cubicTo(client(outer_top + bulge), client(inner_top + bulge), client(inner_top));
  painter.drawPath(cap);

  // Hatching of the cut wall, slanted across it.
  const QPointF hatch = inset - along * kWallThickness;
  for (qreal y = kSectionTop + kHatchPitch; y < kFrontBottom; y += kHatchPitch)
    DrawLine(painter, client(OuterFaceAt(y)), client(OuterFaceAt(y) + hatch));

  // The thickness S across the wall, its arrowheads pointing at both faces from outside.
  const QPointF outer = OuterFaceAt(kThicknessLineY);
  const QPointF inner = outer + inset;
  // The outer tail leads up to s_edit, which holds the value, and ends at the drawing's right edge.
  const QPointF outer_end = outer + outwards * ((kInkRight - outer.x()) / outwards.x());
  const QPointF inner_end = inner - outwards * 10;
  DrawLine(painter, client(outer_end), client(inner_end));
  DrawArrowHead(painter, client(outer), client(outer_end), kSmallArrow);
  DrawArrowHead(painter, client(inner), client(inner_end), kSmallArrow);
}

void DrawPlan(QPainter& painter) {
  const QPointF centre = P(kMiddle, kPlanCentreY);
  const QPointF rx = P(kMiddle + kRadius, kPlanCentreY) - centre;
  const QPointF ry = P(kMiddle, kPlanCentreY + kRadius) - centre;
  painter.drawEllipse(centre, rx.x(), ry.y());
  painter.drawRect(QRectF(P(kSideLeft, kRectTop), P(kSideRight, kRectBottom)));

  // Centre lines, a little beyond the circle.
  const qreal reach = kRadius + 7;
  DrawLine(painter, P(kMiddle - reach, kPlanCentreY), P(kMiddle + reach, kPlanCentreY),
           Stroke::DashDot);
  DrawLine(painter, P(kMiddle, kPlanCentreY - reach), P(kMiddle, kPlanCentreY + reach),
           Stroke::DashDot);

  // Each side of the rectangle with the quadrant point that faces it forms a flat triangle.
  const QPointF top = P(kMiddle, kPlanCentreY - kRadius);
  const QPointF bottom = P(kMiddle, kPlanCentreY + kRadius);
  const QPointF left = P(kRoundLeft, kPlanCentreY), right = P(kRoundRight, kPlanCentreY);
  const QPointF top_left = P(kSideLeft, kRectTop), top_right = P(kSideRight, kRectTop);
  const QPointF bottom_left = P(kSideLeft, kRectBottom);
  const QPointF bottom_right = P(kSideRight, kRectBottom);
  for (const auto& [corner, first, second] :
       {std::tuple{top_left, top, left}, std::tuple{top_right, top, right},
        std::tuple{bottom_right, bottom, right}, std::tuple{bottom_left, bottom, left}}) {
    DrawLine(painter, corner, first);
    DrawLine(painter, corner, second);
  }
}

void DrawPlanDimensions(QPainter& painter) {
  // L2 above the rectangle.
  for (qreal x : {kSideLeft, kSideRight})
    DrawLine(painter, P(x, kRectTop - kExtensionGap), P(x, kL2DimensionY - kExtensionOvershoot));
  DrawDimensionLine(painter, P(kSideLeft, kL2DimensionY), P(kSideRight, kL2DimensionY));

  // L1 at its left.
  for (qreal y : {kRectTop, kRectBottom})
    DrawLine(painter, P(kSideLeft - kExtensionGap, y), P(kLeftDimensionX - kExtensionOvershoot, y));
  DrawDimensionLine(painter, P(kLeftDimensionX, kRectTop), P(kLeftDimensionX, kRectBottom));

  // Dv below the circle.
  for (qreal x : {kRoundLeft, kRoundRight})
    DrawLine(painter, P(x, kPlanCentreY + kExtensionGap),
             P(x, kDvDimensionY + kExtensionOvershoot));
  DrawDimensionLine(painter, P(kRoundLeft, kDvDimensionY), P(kRoundRight, kDvDimensionY));
}

}  // namespace

void DrawTransition(QPainter& painter) {
  DrawFrontView(painter);
  DrawThicknessMark(painter);
  DrawPlan(painter);
  DrawPlanDimensions(painter);
}

}  // namespace diagrams
