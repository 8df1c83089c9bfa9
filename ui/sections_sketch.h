// A small sketch of the piece's two ends as the user types them, in three views: the plan (the
// lower end, a rounded rectangle or a round end, and the upper end over it), from the front (x–z:
// the tilt towards +x) and from the side (y–z: the tilt towards +y), labelled with r, F, αx and αy.
#pragma once

#include <QTransform>
#include <QWidget>

#include "end_curves.h"

class SectionsSketch : public QWidget {
  Q_OBJECT

 public:
  // Its figures are written with the decimal mark given.
  explicit SectionsSketch(char decimal_mark, QWidget* parent = nullptr);

  // The ends' sizes as typed, in millimetres and degrees (precise::TypedEndSizesOf).
  void SetSizes(const precise::EndSizes& sizes);
  const precise::EndSizes& sizes() const { return sizes_; }
  // While a field is wrong the sketch keeps the last sizes that read and draws them faded.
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
  precise::EndSizes sizes_;
  bool stale_ = false;
};
