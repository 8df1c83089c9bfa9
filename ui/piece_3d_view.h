// The formed piece in 3D beside the flat pattern: the neutral surface shaded (each part in its own
// tint when there are several), its end edges, bend lines and seams, the fold places ringed, the
// rectangular end down and the x (L1) and y (L2) directions marked. Dragging turns it, the wheel
// zooms, StandardView returns to the first view. Drawn with QPainter, far triangles first, so it
// needs no graphics card (Xvfb, offscreen).
#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

#include "fitting.h"
#include "flat_pattern.h"
#include "piece_scene.h"

class Piece3dView : public QWidget {
  Q_OBJECT

 public:
  // The standard view: from the front left (the −y, −x side), a little above, so that x runs to
  // the right and y away to the left.
  static constexpr double kStandardAzimuth = 30;  // degrees about z
  static constexpr double kStandardElevation = 25;

  explicit Piece3dView(QWidget* parent = nullptr);

  // The piece to show, or none; the turn and zoom stay.
  void SetPattern(const std::optional<precise::FlatPattern>& pattern);
  // A fitting formed (precise::FormFitting), each piece's sheet in a tint of its own, or none.
  // Returns why it cannot be formed (Russian), nothing shown then; empty when it is shown.
  std::string SetFitting(const std::optional<precise::Fitting>& fitting);
  // A piece that no longer matches the fields is drawn faded, as it was.
  void SetStale(bool stale);
  void StandardView();

  double azimuth() const { return azimuth_; }
  double elevation() const { return elevation_; }
  double zoom() const { return zoom_; }
  bool has_piece() const { return scene_.has_value(); }
  // Where a space point (mm) lies on the widget as the piece is drawn now.
  QPointF ScreenPointOf(const precise::Point3& p) const;
  // The corner where the axes' directions are drawn; the piece is drawn elsewhere.
  QRectF AxesArea() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  precise::SceneView View() const;
  double Scale() const;  // pixels per millimetre
  void DrawAxes(QPainter& painter) const;

  std::optional<precise::PieceScene> scene_;
  std::vector<int> triangle_tints_;  // for each of the surface's triangles, its part's tint
  precise::Point3 centre_;
  double radius_ = 1;  // of the sphere round the piece
  bool stale_ = false;
  double azimuth_ = kStandardAzimuth;
  double elevation_ = kStandardElevation;
  double zoom_ = 1;
  std::optional<QPointF> dragFrom_;
};
