// The Qt GUI application that the picture exports need (fonts, painting), made on demand so that
// the command line starts quickly and runs without a display.
#pragma once

namespace exports {

// Makes a QGuiApplication on the offscreen platform when the process has no Qt application yet;
// with one (the window's), does nothing. Call from the main thread.
void EnsureGuiApplication();

}  // namespace exports
