// A small sketch of the fitting as the user types it, beside the pictures: the elevation in the
// plane of the bend and the plan (precise::SketchOfFitting), each fitted to its half of the
// widget, labelled with R, A and N or an offset's O and L.
#pragma once

#include <QTransform>
#include <QWidget>
#include <optional>

#include "fitting_sketch.h"

class FittingSketchView : public QWidget {
  Q_OBJECT

 public:
  explicit FittingSketchView(QWidget* parent = nullptr);

  // The sketch to draw, or none.
  void SetSketch(std::optional<precise::FittingSketch> sketch);
  const std::optional<precise::FittingSketch>& sketch() const { return sketch_; }
  // While a field is wrong the sketch keeps the last fitting that was built and draws it faded.
  void SetStale(bool stale);
  bool stale() const { return stale_; }

  enum class View { Elevation, Plan };
  // A view's millimetres (y up) to widget pixels, as that view is drawn now.
  QTransform ToScreen(View view) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<precise::FittingSketch> sketch_;
  bool stale_ = false;
};
