// The order window's build and nesting of the README's order against kvel-razv batch --nest on the
// same order and options: run build/bench/kvel_order_window_bench (offscreen). Each is run a few
// times and the median shown, since the nesting's search runs on every core.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

#include "batch_command.h"
#include "nest_sheets_view.h"
#include "order_window.h"
#include "recording_dialogs.h"
#include "recording_messages.h"

namespace {

// The same three rows as ReadmeOrder in bench/nest_bench.cpp, so a change to one belongs in the
// other. The seams cells are quoted because they hold commas themselves, and empty cells keep the
// later columns in place.
const char* const kOrder =
    "name,S,H,Dv,L1,L2,offset_x,offset_y,seams,seam_allowance,round_allowance,quantity\n"
    "vent-600,1,300,400,600,300,,,\"x-,y-,x+,y+\",25/7,10,3\n"
    "initial,0.5,300,500,160,200,,,,,,2\n"
    "offset,1,250,350,400,300,40,-30,\"x+,x-\",25/7,10,2\n";

// Odd, so that the median is a run that took place: 5 / 2 = 2 picks the third of the five sorted
// times. An even count would give the upper of the two middle ones, and 0 would index an empty
// vector.
constexpr int kRuns = 5;

// The median of the runs' times, in seconds.
double Median(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  // Must come before the QApplication, which picks its platform plugin while it is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Holds the order file and the output folders of every run, and deletes them all when main
  // returns.
  QTemporaryDir folder;
  const QString order = QDir(folder.path()).filePath(QStringLiteral("order.csv"));
  {
    // The inner block closes the file at its end, so the buffered text is on disk before the first
    // run opens it.
    QFile file(order);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(kOrder);
  }
  RecordingMessages messages;
  RecordingDialogs dialogs;
  // Cast to int because to_string of a double would add six decimals; a fraction of a second is
  // dropped.
  const std::string seconds = std::to_string(static_cast<int>(NestChoices::kWindowSearchSeconds));

  // Each run of the window overwrites these three, so they describe the last run, while the total
  // printed beside them is a median and need not come from that run.
  double build = 0;
  double nest = 0;
  double write = 0;
  // The run's time also covers constructing the window, opening the order and destroying the
  // window, so it exceeds build, nest and write added up.
  const double window = Median([&] {
    OrderWindow shown(messages, dialogs);
    shown.OpenOrderFile(order);
    const auto start = std::chrono::steady_clock::now();
    shown.Build();
    const auto built = std::chrono::steady_clock::now();
    shown.Nest();
    const auto nested = std::chrono::steady_clock::now();
    // Appended inside the run, ahead of WriteFiles, so that each run adds one answer of its own.
    dialogs.folderAnswers << QDir(folder.path()).filePath(QStringLiteral("window"));
    shown.WriteFiles();
    build = std::chrono::duration<double>(built - start).count();
    nest = std::chrono::duration<double>(nested - built).count();
    write = std::chrono::duration<double>(std::chrono::steady_clock::now() - nested).count();
  });
  const double command = Median([&] {
    std::ostringstream out;
    std::ostringstream err;
    RunBatchCommand({order.toStdString(), "--out",
                     QDir(folder.path()).filePath(QStringLiteral("batch")).toStdString(), "--dxf",
                     "--nest", "2500x1250", "--nest-seconds", seconds},
                    out, err);
  });
  // Batch's own time bound, a minute: the search stops early on this order all the same.
  const double by_default = Median([&] {
    std::ostringstream out;
    std::ostringstream err;
    RunBatchCommand({order.toStdString(), "--out",
                     QDir(folder.path()).filePath(QStringLiteral("batch")).toStdString(), "--dxf",
                     "--nest", "2500x1250"},
                    out, err);
  });
  std::printf(
      "window: built %.3f s, nested %.3f s, files written %.3f s (last run); all %.2f s "
      "(median of %d)\n"
      "kvel-razv batch --dxf --nest 2500x1250 --nest-seconds %s: %.2f s (median of %d)\n"
      "kvel-razv batch --dxf --nest 2500x1250: %.2f s (median of %d)\n",
      build, nest, write, window, kRuns, seconds.c_str(), command, kRuns, by_default, kRuns);
  return 0;
}
