// The Qt GUI application that the picture exports need (fonts, painting), made on demand so that
// the command line starts quickly and runs without a display.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace exports {

// Makes a QGuiApplication on the offscreen platform when the process has no Qt application yet
// and hands it to the caller, who keeps it while exporting and so destroys it before the process
// ends (one left alive at exit leaks the font configuration's memory). Null when an application
// exists already, as in the window. Call from the main thread.
[[nodiscard]] std::unique_ptr<QGuiApplication> EnsureGuiApplication();

}  // namespace exports
