// libFuzzer target: the command line of kvel-razv (the classic command, general and batch) through
// its entry point, one argument per line of the input. Runs in a folder of its own, emptied after
// each input; a '/' in an argument becomes '_', so that no file outside that folder is touched.
#include <unistd.h>

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvel_razv.h"

namespace {

std::filesystem::path work_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  char name[] = "/tmp/kvel-fuzz-XXXXXX";
  if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
  work_folder = name;
  // One GUI application for the pictures, made before any input asks for them.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char program[] = "kvel-razv";
  static char* argv[] = {program, nullptr};
  static auto* application = new QGuiApplication(argc, argv);
  (void)application;
  std::atexit([] { std::filesystem::remove_all(work_folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      args.emplace_back();
    } else {
      args.back() += c == '/' ? '_' : c;
    }
  }
  if (args.size() == 1 && args[0].empty()) args.clear();
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunKvelRazv(args, out, err);
  if (status < 0 || status > 2) std::abort();
  for (const auto& entry : std::filesystem::directory_iterator(work_folder)) {
    std::filesystem::remove_all(entry.path());
  }
  return 0;
}
