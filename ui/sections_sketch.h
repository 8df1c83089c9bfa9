// A small sketch of the piece's two ends as the user types them, in three views: the plan (the
// lower end, a rounded rectangle or a round end, and the upper end over it), from the front (x–z:
// the tilt towards +x) and from the side (y–z: the tilt towards +y), labelled with r, F, αx and αy.
#pragma once

#include <QTransform>
#include <QWidget>

// The sizes the sketch draws, in millimetres and degrees, as typed.
struct SectionsShape {
  double L1 = 160;
  double L2 = 200;
  double corner_radius = 0;
  double Dv = 500;
  double flat = 0;  // the flat oval's straight length along x; 0 for a circle
  double offset_x = 0;
  double offset_y = 0;
  double H = 300;
  double tilt_x = 0;  // the round end's normal leans towards +x
  double tilt_y = 0;  // and towards +y
  // A round end below (diameter lower_D, straights lower_flat) in place of the rectangle, and a
  // rectangle above (upper_L1 × upper_L2, corners upper_corner_radius) in place of the round end.
  bool lower_round = false;
  double lower_D = 300;
  double lower_flat = 0;
  bool upper_rect = false;
  double upper_L1 = 160;
  double upper_L2 = 200;
  double upper_corner_radius = 0;
};

class SectionsSketch : public QWidget {
  Q_OBJECT

 public:
  // Its figures are written with the decimal mark given.
  explicit SectionsSketch(char decimal_mark, QWidget* parent = nullptr);

  void SetShape(const SectionsShape& shape);
  const SectionsShape& shape() const { return shape_; }
  // A shape that no longer matches the fields (one is wrong) is drawn faded, as it was.
  void SetStale(bool stale);
  bool stale() const { return stale_; }

  // The three views: the plan (x, y), from the front (x, z) and from the side (y, z).
  enum class View { Plan, Front, Side };
  // A view's millimetres (its first axis to the right, its second up) to widget pixels, as that
  // view is drawn now.
  QTransform ToScreen(View view) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char decimal_mark_;
  SectionsShape shape_;
  bool stale_ = false;
};
