// The three diagrams rendered as the window places them: the drawing rectangles, the inked region
// of the transition piece, and the dimension lines under the edit boxes and the two dimension
// labels.
#include <QImage>
#include <QtTest>

#include "diagram_widget.h"

namespace {

// A diagram rendered at its place in the window onto white, read in client coordinates.
class RenderedDiagram {
 public:
  explicit RenderedDiagram(Diagram diagram)
      : frame_(DiagramFrame(diagram)), image_(frame_.size(), QImage::Format_RGB32) {
    DiagramWidget widget(diagram, nullptr);
    widget.setGeometry(frame_);
    image_.fill(Qt::white);
    // Only the drawing: in the window the picture paints no background of its own.
    widget.render(&image_, QPoint(), QRegion(), QWidget::RenderFlags());
  }

  bool InkedAt(int client_x, int client_y) const {
    const QPoint at = QPoint(client_x, client_y) - frame_.topLeft();
    return image_.rect().contains(at) && qGray(image_.pixel(at)) < 160;
  }

  // The client rectangle of every pixel that carries any ink, antialiasing included.
  QRect InkBounds() const {
    QRect bounds;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (image_.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
    return bounds.translated(frame_.topLeft());
  }

 private:
  QRect frame_;
  QImage image_;
};

qreal Distance(const QRect& box, QPoint point) {
  const int dx = std::max({box.left() - point.x(), 0, point.x() - box.right()});
  const int dy = std::max({box.top() - point.y(), 0, point.y() - box.bottom()});
  return std::hypot(dx, dy);
}

}  // namespace

class DiagramPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void drawingRectangleInTheWindow_data() {
    QTest::addColumn<Diagram>("diagram");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("transition_diagram keeps its proportions, centred")
        << Diagram::Transition << QRect(-104, 35, 497, 278);
    QTest::newRow("type1_diagram keeps its proportions, centred")
        << Diagram::DevelopmentType1 << QRect(300, 25, 425, 238);
    QTest::newRow("type2_diagram stretched over its frame")
        << Diagram::DevelopmentType2 << QRect(280, 32, 429, 229);
  }
  void drawingRectangleInTheWindow() {
    QFETCH(Diagram, diagram);
    QFETCH(QRect, expected);
    DiagramWidget widget(diagram, nullptr);
    widget.setGeometry(DiagramFrame(diagram));
    QCOMPARE(widget.DrawingRect().translated(DiagramFrame(diagram).topLeft()), QRectF(expected));
  }

  // The ink stays within its region and reaches each of its edges, give or take a pixel of
  // antialiasing.
  void transitionInkFillsItsRegion() {
    const QRect region(QPoint(77, 43), QPoint(229, 302));
    const QRect ink = RenderedDiagram(Diagram::Transition).InkBounds();
    QVERIFY2(region.contains(ink), qPrintable(QString("ink %1,%2 to %3,%4")
                                                  .arg(ink.left())
                                                  .arg(ink.top())
                                                  .arg(ink.right())
                                                  .arg(ink.bottom())));
    QVERIFY(ink.adjusted(-1, -1, 1, 1).contains(region));
  }

  void transitionLinesInked_data() {
    QTest::addColumn<QPoint>("point");
    QTest::newRow("front view, side L2") << QPoint(160, 44);
    QTest::newRow("front view, diameter") << QPoint(120, 94);
    QTest::newRow("height line") << QPoint(80, 60);
    QTest::newRow("plan, rectangle's upper side") << QPoint(150, 199);
    QTest::newRow("plan, rectangle's left side") << QPoint(136, 205);
    QTest::newRow("L2 line") << QPoint(150, 139);
    QTest::newRow("L2 extension line") << QPoint(187, 145);
    QTest::newRow("L1 line") << QPoint(80, 205);
    QTest::newRow("Dv line, left of dv_edit") << QPoint(110, 299);
    QTest::newRow("Dv line, right of dv_edit") << QPoint(215, 299);
    QTest::newRow("Dv extension line") << QPoint(221, 290);
  }
  void transitionLinesInked() {
    QFETCH(QPoint, point);
    QVERIFY(RenderedDiagram(Diagram::Transition).InkedAt(point.x(), point.y()));
  }

  // Each edit box stands on the dimension line whose value it holds: a point of that line is inked
  // and lies within the given distance of the box (inside it for dv_edit, which hides the middle).
  void editBoxesStandOnTheirLines_data() {
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QPoint>("line_point");
    QTest::addColumn<qreal>("max_distance");
    QTest::newRow("h_edit left of the height's middle")
        << QRect(6, 57, 65, 24) << QPoint(80, 69) << 10.0;
    QTest::newRow("s_edit above the thickness mark")
        << QRect(216, 48, 50, 24) << QPoint(208, 75) << 9.0;
    QTest::newRow("l2_edit right above the L2 line")
        << QRect(124, 111, 65, 24) << QPoint(161, 139) << 5.0;
    QTest::newRow("l1_edit left of the L1 line's middle")
        << QRect(4, 201, 65, 24) << QPoint(80, 214) << 12.0;
    QTest::newRow("dv_edit over the Dv line's middle")
        << QRect(125, 280, 65, 24) << QPoint(161, 299) << 0.0;
  }
  void editBoxesStandOnTheirLines() {
    QFETCH(QRect, box);
    QFETCH(QPoint, line_point);
    QFETCH(qreal, max_distance);
    QVERIFY(RenderedDiagram(Diagram::Transition).InkedAt(line_point.x(), line_point.y()));
    QVERIFY2(Distance(box, line_point) <= max_distance,
             qPrintable(QString::number(Distance(box, line_point))));
  }

  // The overall dimension lines run exactly between their stated ends, and b2_label and b1_label
  // lie across them: the height line runs through b2_label's whole height, the width line through
  // the whole width of b1_label.
  void overallDimensionsUnderTheLabels_data() {
    QTest::addColumn<Diagram>("diagram");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("width_y");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("type 1") << Diagram::DevelopmentType1 << 53 << 197 << 251 << 366 << 682;
    QTest::newRow("type 2") << Diagram::DevelopmentType2 << 48 << 210 << 253 << 366 << 656;
  }
  void overallDimensionsUnderTheLabels() {
    QFETCH(Diagram, diagram);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, width_y);
    QFETCH(int, left);
    QFETCH(int, right);
    const RenderedDiagram rendered(diagram);
    const int height_x = 325;
    const QRect label_b2(275, 115, 85, 18);
    const QRect label_b1(472, 240, 85, 18);

    for (int y = top; y <= bottom; ++y)
      QVERIFY2(rendered.InkedAt(height_x, y), qPrintable(QString::number(y)));
    for (int x = left; x <= right; ++x)
      QVERIFY2(rendered.InkedAt(x, width_y), qPrintable(QString::number(x)));
    QVERIFY(!rendered.InkedAt(height_x, top - 3));
    QVERIFY(!rendered.InkedAt(height_x, bottom + 3));
    QVERIFY(!rendered.InkedAt(left - 3, width_y));
    QVERIFY(!rendered.InkedAt(right + 3, width_y));

    for (int y = label_b2.top(); y <= label_b2.bottom(); ++y)
      QVERIFY(rendered.InkedAt(height_x, y));
    for (int x = label_b1.left(); x <= label_b1.right(); ++x) QVERIFY(rendered.InkedAt(x, width_y));
  }
};

QTEST_MAIN(DiagramPlacementTest)
#include "diagram_placement_test.moc"
