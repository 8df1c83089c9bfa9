// A result view that records what the construction showed, in order, so the tests can tell how
// far a command got before it stopped.
#pragma once

#include <string>
#include <vector>

#include "result_view.h"

class RecordingView : public ResultView {
 public:
  void ShowDevelopmentDiagram(int development_type) override {
    events.push_back("diagram " + std::to_string(development_type));
  }
  void SetOverallDimensions(const std::string& b1Caption, const std::string& b2Caption) override {
    events.push_back("dimensions " + b1Caption + " " + b2Caption);
  }
  void ShowReport() override { events.push_back("report shown"); }
  void SetReportText(const std::string& text) override {
    events.push_back("report text");
    report = text;
  }

  std::vector<std::string> events;
  std::string report;
};
