// The sketch of the two ends: a rounded corner, a flat oval's straight and a tilted plane are
// drawn where the geometry puts them (ink found or gone at a point the sizes give), and a faded
// sketch has no dark ink at all.
#include "sections_sketch.h"

#include <QImage>
#include <QtTest>
#include <cmath>
#include <numbers>
#include <vector>

using View = SectionsSketch::View;

Q_DECLARE_METATYPE(precise::EndSizes)
Q_DECLARE_METATYPE(View)

namespace {

// Ink is a line or a text; the shaded sheet between the ends is lighter than this.
constexpr int kInkGrey = 160;

// 600 × 400 into Ø350, parallel and concentric: the other rows change it in one value.
precise::EndSizes Base() { return {.L1 = 600, .L2 = 400, .D = 350, .H = 300}; }

precise::EndSizes Changed(void (*change)(precise::EndSizes&)) {
  precise::EndSizes sizes = Base();
  change(sizes);
  return sizes;
}

// Whether any pixel within a pixel of the view's point (millimetres) is ink.
bool InkAt(SectionsSketch& sketch, View view, QPointF at) {
  const QImage image = sketch.grab().toImage();
  const QPoint centre = sketch.ToScreen(view).map(at).toPoint();
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const QPoint p = centre + QPoint(dx, dy);
      if (image.rect().contains(p) && qGray(image.pixel(p)) < kInkGrey) return true;
    }
  }
  return false;
}

}  // namespace

class SectionsSketchTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsWhereTheSizesPutTheEnds_data();
  void drawsWhereTheSizesPutTheEnds();
  void staleSketchHasNoDarkInk();
  void tiltsPastTheSteepestAreDrawnAtIt();
};

void SectionsSketchTest::drawsWhereTheSizesPutTheEnds_data() {
  QTest::addColumn<precise::EndSizes>("changed");
  QTest::addColumn<View>("view");
  QTest::addColumn<QPointF>("point");  // millimetres in the view
  QTest::addColumn<bool>("ink_before");
  QTest::addColumn<bool>("ink_after");
  const double t = 20 * std::numbers::pi / 180;
  // The far end of the round end's diameter across the tilt, raised by the tilt: R·(−cos, sin).
  const QPointF raised(-175 * std::cos(t), 300 + 175 * std::sin(t));
  QTest::newRow("a rounded corner leaves the sharp corner empty")
      << Changed([](precise::EndSizes& s) { s.r = 150; }) << View::Plan << QPointF(300, 200) << true
      << false;
  QTest::newRow("the flat oval's straight reaches F/2 along x")
      << Changed([](precise::EndSizes& s) { s.F = 300; }) << View::Plan << QPointF(150, 175)
      << false << true;
  QTest::newRow("tilted towards +x: the end rises on the −x side, seen from the front")
      << Changed([](precise::EndSizes& s) { s.tilt_x = 20; }) << View::Front << raised << false
      << true;
  QTest::newRow("tilted towards +y: the end rises on the −y side, seen from the side")
      << Changed([](precise::EndSizes& s) { s.tilt_y = 20; }) << View::Side << raised << false
      << true;
}

void SectionsSketchTest::drawsWhereTheSizesPutTheEnds() {
  QFETCH(precise::EndSizes, changed);
  QFETCH(View, view);
  QFETCH(QPointF, point);
  QFETCH(bool, ink_before);
  QFETCH(bool, ink_after);
  SectionsSketch sketch('.');
  sketch.SetSizes(Base());
  QCOMPARE(InkAt(sketch, view, point), ink_before);
  const QImage before = sketch.grab().toImage();
  sketch.SetSizes(changed);
  QCOMPARE(InkAt(sketch, view, point), ink_after);
  QVERIFY(sketch.grab().toImage() != before);
}

void SectionsSketchTest::staleSketchHasNoDarkInk() {
  SectionsSketch sketch('.');
  sketch.SetSizes(Changed([](precise::EndSizes& s) {
    s.r = 50;
    s.F = 100;
    s.tilt_x = 15;
  }));
  const auto darkest = [&sketch] {
    const QImage image = sketch.grab().toImage();
    int grey = 255;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) grey = std::min(grey, qGray(image.pixel(x, y)));
    }
    return grey;
  };
  QVERIFY(darkest() < kInkGrey);
  sketch.SetStale(true);
  QVERIFY(darkest() >= kInkGrey);
}

// The rules refuse a round end standing upright; until they do, the sketch draws it at 80°, not
// flung off to infinity: the views frame the same drawing (only the written angle differs).
void SectionsSketchTest::tiltsPastTheSteepestAreDrawnAtIt() {
  const auto framing = [](double tilt_x, double tilt_y) {
    precise::EndSizes sizes = Base();
    sizes.F = 100;
    sizes.tilt_x = tilt_x;
    sizes.tilt_y = tilt_y;
    SectionsSketch sketch('.');
    sketch.SetSizes(sizes);
    return std::vector<QTransform>{sketch.ToScreen(View::Plan), sketch.ToScreen(View::Front),
                                   sketch.ToScreen(View::Side)};
  };
  QVERIFY(framing(90, -89) == framing(80, -80));
  QVERIFY(framing(80, -80) != framing(70, -70));
}

QTEST_MAIN(SectionsSketchTest)
#include "sections_sketch_test.moc"
