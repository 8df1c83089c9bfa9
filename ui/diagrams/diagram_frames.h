// The three line drawings of the classic window and the frames their picture controls take in its
// client area.
#pragma once

#include <QRect>

enum class Diagram { Transition, DevelopmentType1, DevelopmentType2 };

// The picture controls' frames in the window's client area: the form places the controls there,
// and the drawings place their dimension lines under the window's edit boxes and labels from
// them.
inline constexpr QRect kTransitionDiagramFrame(-104, -24, 497, 397);
inline constexpr QRect kType1DiagramFrame(300, -20, 425, 329);
inline constexpr QRect kType2DiagramFrame(280, 32, 429, 229);

constexpr QRect DiagramFrame(Diagram diagram) {
  switch (diagram) {
    case Diagram::Transition:
      return kTransitionDiagramFrame;
    case Diagram::DevelopmentType1:
      return kType1DiagramFrame;
    case Diagram::DevelopmentType2:
      return kType2DiagramFrame;
  }
  return {};
}
