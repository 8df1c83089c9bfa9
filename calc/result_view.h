// What the construction shows as it goes, so that after a fault the window shows exactly how far
// the command got.
#pragma once

#include <string>

class ResultView {
 public:
  virtual ~ResultView() = default;
  // The type is decided: make its development diagram visible (before the fine pass of type 2).
  virtual void ShowDevelopmentDiagram(int development_type) { (void)development_type; }
  // The captions of the overall width and height, set before the areas are computed.
  virtual void SetOverallDimensions(const std::string& b1_caption, const std::string& b2_caption) {
    (void)b1_caption;
    (void)b2_caption;
  }
  // The report label is made visible, then given its text (lines joined by '\r').
  virtual void ShowReport() {}
  virtual void SetReportText(const std::string& text) { (void)text; }
};
