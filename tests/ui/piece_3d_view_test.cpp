// The formed piece in 3D: drawn where the piece projects and nowhere else, the rectangular end
// down, each part in its own tint, turned by a drag, zoomed by the wheel and put back by the
// standard view; in the window it follows every keystroke, rings a folding pattern's fold places
// and saves the STEP file.
#include "piece_3d_view.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mid_surface.h"
#include "pattern_engine.h"
#include "piece_scene.h"
#include "precise_window.h"
#include "recording_dialogs.h"
#include "pieces.h"
#include "recording_messages.h"
#include "sample_pattern.h"

namespace {

// The texts the main window starts with.
const EditTexts kFormTexts = kInitialEditTexts;

precise::PieceInput InitialPiece() { return {}; }

precise::PieceInput OffsetPiece() { return PieceOfSizes(1, 300, 400, 600, 300, 50, -30); }

// The convex hull of the points, counter-clockwise on the screen's y-down axes seen as y up.
std::vector<QPointF> Hull(std::vector<QPointF> points) {
  std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  const auto turn = [](QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  std::vector<QPointF> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

// The least distance inside a convex polygon from p to its edges: negative outside, and then at
// most the true distance out.
double DepthInside(const std::vector<QPointF>& hull, QPointF p) {
  double depth = 1e30;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const QPointF a = hull[i];
    const QPointF b = hull[(i + 1) % hull.size()];
    const QPointF edge = b - a;
    const double length = std::hypot(edge.x(), edge.y());
    if (length == 0) continue;
    depth = std::min(depth, (edge.x() * (p.y() - a.y()) - edge.y() * (p.x() - a.x())) / length);
  }
  return depth;
}

QImage Picture(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Blank(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

// For each part, the hues (degrees) of the coloured pixels over its triangles that face the viewer.
std::vector<std::vector<double>> FrontHuesByPart(const Piece3dView& view,
                                                 const precise::FlatPattern& pattern,
                                                 const QImage& image) {
  const precise::PieceScene scene = precise::SceneOf(pattern);
  const precise::MidSurface& mesh = scene.surface;
  std::vector<std::vector<double>> hues(pattern.parts().size());
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    QPointF c[3];
    for (std::size_t j = 0; j < 3; ++j) {
      c[j] = view.ScreenPointOf(mesh.points[static_cast<std::size_t>(mesh.triangles[i][j])]);
    }
    const auto cross = [](QPointF o, QPointF a, QPointF b) {
      return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // The surface's triangles turn counter-clockwise seen from outside: on the screen, whose y
    // runs down, a triangle turned to the viewer runs clockwise.
    if (cross(c[0], c[1], c[2]) >= 0) continue;
    const QRect box = QPolygonF({c[0], c[1], c[2]}).boundingRect().toAlignedRect();
    for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y) {
      for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1); ++x) {
        const QPointF p(x + 0.5, y + 0.5);
        if (cross(c[0], c[1], p) > 0 || cross(c[1], c[2], p) > 0 || cross(c[2], c[0], p) > 0) {
          continue;
        }
        const QColor colour = image.pixelColor(x, y);
        if (colour.hsvSaturationF() < 0.15f) continue;  // black edges, white, grey
        hues[static_cast<std::size_t>(scene.triangle_parts[i])].push_back(colour.hsvHueF() * 360);
      }
    }
  }
  return hues;
}

double HueDistance(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

}  // namespace

class Piece3dViewTest : public QObject {
  Q_OBJECT

 private slots:
  void inkWhereThePieceProjectsAndNowhereElse();
  void partsAreShadedInTheirOwnTints();
  void dragTurnsWheelZoomsStandardViewReturns();
  void aNewPieceRedraws();
  void windowFollowsTypingRingsFoldsAndSavesStep();
};

void Piece3dViewTest::inkWhereThePieceProjectsAndNowhereElse() {
  for (const precise::PieceInput& piece : {InitialPiece(), OffsetPiece()}) {
    Piece3dView view;
    view.resize(480, 360);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    view.SetPattern(pattern);
    const QImage image = Picture(view);

    std::vector<QPointF> projected;
    double rectangle_y = 0;
    double round_y = 0;
    int rectangle_count = 0;
    int round_count = 0;
    for (const precise::FlatTriangle& t : pattern.triangles()) {
      for (const precise::Point3& p : t.space) {
        const QPointF at = view.ScreenPointOf(p);
        projected.push_back(at);
        if (p.z == 0) {
          rectangle_y += at.y();
          ++rectangle_count;
        } else {
          round_y += at.y();
          ++round_count;
        }
      }
    }
    // The rectangular end is down.
    QVERIFY(rectangle_y / rectangle_count > round_y / round_count + 50);
    // The piece is convex: it covers the hull of its points' images, and nothing beyond it.
    const std::vector<QPointF> hull = Hull(projected);
    int blank_inside = 0;
    int inked_outside = 0;
    int inside = 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        const QPointF centre(x + 0.5, y + 0.5);
        const double depth = DepthInside(hull, centre);
        const bool blank = Blank(image.pixel(x, y));
        if (depth > 3) {
          ++inside;
          if (blank) ++blank_inside;
        } else if (depth < -4 && !view.AxesArea().contains(centre) && !blank) {
          ++inked_outside;
        }
      }
    }
    QVERIFY(inside > 2000);
    QCOMPARE(blank_inside, 0);
    QCOMPARE(inked_outside, 0);
  }
}

void Piece3dViewTest::partsAreShadedInTheirOwnTints() {
  // The sheet's outer face as it has always been drawn: a blue-grey, hue about 213°.
  const double sheet_hue = QColor(150, 175, 205).hsvHueF() * 360;
  for (const std::vector<std::string>& seams :
       {std::vector<std::string>{"x-"}, std::vector<std::string>{"y-", "y+"},
        std::vector<std::string>{"x-", "y-", "x+", "y+"}}) {
    precise::PieceInput piece = OffsetPiece();
    piece.seams = seams;
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    Piece3dView view;
    view.resize(960, 720);
    view.SetPattern(pattern);
    const std::vector<std::vector<double>> hues = FrontHuesByPart(view, pattern, Picture(view));

    // Each part seen is one even tint, but for the lines drawn over it; the first keeps the
    // sheet's colour, as a piece in one part has it; neighbouring parts differ.
    std::vector<double> part_hue;
    for (std::vector<double> part : hues) {
      if (part.size() < 200) {
        part_hue.push_back(-1);  // hardly seen from here
        continue;
      }
      std::nth_element(part.begin(), part.begin() + part.size() / 2, part.end());
      const double median = part[part.size() / 2];
      const auto even = std::count_if(part.begin(), part.end(),
                                      [&](double hue) { return HueDistance(hue, median) < 3; });
      QVERIFY2(even > 0.9 * static_cast<double>(part.size()), "one tint");
      part_hue.push_back(median);
    }
    QVERIFY(HueDistance(part_hue.front(), sheet_hue) < 3);
    std::size_t seen = 0;
    for (std::size_t k = 0; k < part_hue.size(); ++k) {
      if (part_hue[k] < 0) continue;
      ++seen;
      const double next = part_hue[(k + 1) % part_hue.size()];
      if (part_hue.size() > 1 && next >= 0) QVERIFY(HueDistance(part_hue[k], next) > 30);
    }
    QVERIFY(seen >= std::min<std::size_t>(2, seams.size()));
    if (qEnvironmentVariableIsSet("KVEL_3D_PICTURE")) {
      Picture(view).save(qEnvironmentVariable("KVEL_3D_PICTURE") + QString::number(seams.size()) +
                         ".png");
    }
  }
}

void Piece3dViewTest::dragTurnsWheelZoomsStandardViewReturns() {
  Piece3dView view;
  view.resize(400, 300);
  view.SetPattern(precise::BuildFlatPattern(InitialPiece()));
  const QImage standard = Picture(view);
  const precise::Point3 corner{80, 100, 0};
  const QPointF corner_before = view.ScreenPointOf(corner);

  const auto send = [&view](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
  };
  send(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton);
  send(QEvent::MouseMove, {260, 170}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {260, 170}, Qt::NoButton);
  QCOMPARE(view.azimuth(), Piece3dView::kStandardAzimuth - 30);
  QCOMPARE(view.elevation(), Piece3dView::kStandardElevation + 10);
  QVERIFY(view.ScreenPointOf(corner) != corner_before);
  QVERIFY(Picture(view) != standard);
  // Moving without the button held turns nothing.
  send(QEvent::MouseMove, {10, 10}, Qt::NoButton);
  QCOMPARE(view.azimuth(), Piece3dView::kStandardAzimuth - 30);

  const QPointF centre(200, 150);
  QWheelEvent wheel(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  QVERIFY(view.zoom() > 1);

  view.StandardView();
  QCOMPARE(view.zoom(), 1.0);
  QCOMPARE(view.ScreenPointOf(corner), corner_before);
  QCOMPARE(Picture(view), standard);
}

void Piece3dViewTest::aNewPieceRedraws() {
  Piece3dView view;
  view.resize(400, 300);
  view.SetPattern(precise::BuildFlatPattern(InitialPiece()));
  const QImage first = Picture(view);
  view.SetPattern(precise::BuildFlatPattern(OffsetPiece()));
  QVERIFY(Picture(view) != first);
  view.SetPattern(std::nullopt);
  QVERIFY(!view.has_piece());
  // Only the axes are left.
  const QImage empty = Picture(view);
  for (int y = 0; y < empty.height(); y += 3) {
    for (int x = 0; x < empty.width(); x += 3) {
      if (!view.AxesArea().contains(QPointF(x, y))) QVERIFY(Blank(empty.pixel(x, y)));
    }
  }
}

void Piece3dViewTest::windowFollowsTypingRingsFoldsAndSavesStep() {
  QTemporaryDir folder;
  RecordingMessages messages;
  RecordingDialogs dialogs;
  {
    PreciseWindow window(messages, dialogs);
    window.StartFrom(kFormTexts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* tabs = window.findChild<QTabWidget*>("views");
    auto* view = window.findChild<Piece3dView*>("pieceView");
    QVERIFY(tabs != nullptr && view != nullptr);
    tabs->setCurrentWidget(view->parentWidget());
    QVERIFY(view->has_piece());
    const QImage before = Picture(*view);

    // Each key recomputes: the piece drawn is the one typed so far.
    QLineEdit* height = window.field(precise::PieceField::H);
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, "15");
    const QImage at_15 = Picture(*view);
    QTest::keyClicks(height, "0");
    const QImage at_150 = Picture(*view);
    QVERIFY(at_15 != before && at_150 != at_15);

    // The window's button puts a turned view back.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(180, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(180, 100));
    QVERIFY(view->azimuth() != Piece3dView::kStandardAzimuth);
    window.findChild<QPushButton*>("standardView")->click();
    QCOMPARE(view->azimuth(), Piece3dView::kStandardAzimuth);

    dialogs.answers << folder.filePath("piece");
    window.findChild<QPushButton*>("saveStep")->click();
    QFile step(folder.filePath("piece.step"));
    QVERIFY(step.open(QIODevice::ReadOnly));
    QVERIFY(step.readAll().startsWith("ISO-10303-21;"));
    QCOMPARE(messages.shown, QStringList());
  }

  // A folding pattern: drawn, its fold place ringed in red, and no STEP to save.
  PreciseWindow window(messages, dialogs, nullptr,
                       [](const precise::PieceInput&) { return SamplePattern(true); });
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* view = window.findChild<Piece3dView*>("pieceView");
  window.findChild<QTabWidget*>("views")->setCurrentWidget(view->parentWidget());
  QVERIFY(!window.findChild<QPushButton*>("saveStep")->isEnabled());
  const QImage image = Picture(*view);
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
    }
  }
  QVERIFY(red > 20);
}

QTEST_MAIN(Piece3dViewTest)
#include "piece_3d_view_test.moc"
