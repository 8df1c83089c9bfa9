// The nesting step of kvel-razv batch: the options read into batch's nesting, and the terminal's
// progress line and Ctrl+C around it.
#include "batch_nesting.h"

#include <csignal>
#include <sstream>
#include <string>

#include "progress_line.h"

namespace {

// The command's options, as its messages name them.
const batch::NestOptionNames kOptionNames = {.sheet = "--nest",
                                             .stock = "--stock",
                                             .gap = "--gap",
                                             .margin = "--margin",
                                             .angles = "--angles",
                                             .seconds = "--nest-seconds",
                                             .no_sheet = "--nest не задан"};

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void NoteInterrupt(int) { g_interrupted = 1; }

// Ctrl+C while the nesting runs stops it instead of the process, so that nothing is left half
// written; the previous handler comes back afterwards.
class InterruptWatch {
 public:
  InterruptWatch() {
    g_interrupted = 0;
    previous_ = std::signal(SIGINT, NoteInterrupt);
  }
  ~InterruptWatch() { std::signal(SIGINT, previous_); }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  bool interrupted() const { return g_interrupted != 0; }

 private:
  void (*previous_)(int) = SIG_DFL;
};

}  // namespace

std::optional<batch::OrderNesting> ReadNestOptions(const CommandOptions& given) {
  batch::NestTexts texts;
  texts.sheet = given.Value("--nest");
  texts.stock_file = given.Value("--stock");
  if (!texts.sheet && !texts.stock_file) {
    for (const KnownOption& option : kNestOptions) {
      if (given.Has(option.name)) {
        throw UsageError(std::string("параметр ") + option.name +
                         " относится к раскладке на листы и требует --nest или --stock");
      }
    }
    return std::nullopt;
  }
  texts.gap = given.Value("--gap");
  texts.margin = given.Value("--margin");
  texts.angles = given.Value("--angles");
  texts.seconds = given.Value("--nest-seconds");
  texts.flip = given.Has("--flip");
  try {
    return batch::ReadNesting(texts, kOptionNames);
  } catch (const batch::NestOptionError& error) {
    throw UsageError(error.what());
  }
}

bool NestFromCommand(const std::vector<batch::RowResult>& rows, const batch::OrderNesting& nesting,
                     const batch::NestDrawings& drawings, const std::filesystem::path& folder,
                     const batch::CsvStyle& style, std::ostream& err) {
  const InterruptWatch interrupt;
  ProgressLine progress(err, "раскладка: уложено частей");
  nest::NestingControl control;
  control.progress = [&](std::size_t placed, std::size_t total) { progress.Update(placed, total); };
  control.cancelled = [&] { return interrupt.interrupted(); };
  // The nesting's lines come once the progress line is wiped.
  std::ostringstream said;
  const bool nested = batch::NestOrderIntoFolder(rows, nesting, drawings, folder, style,
                                                 kOptionNames, control, said);
  progress.Clear();
  err << said.str();
  return nested;
}
