// Opening the STEP library once, on the first STEP file, and writing through it.
#include "step_export.h"

#include <dlfcn.h>

#include <sstream>

#include "export_file.h"
#include "smooth_solid.h"
#include "step_plugin.h"

namespace exports {
namespace {

struct StepLibrary {
  StepWriter writer = nullptr;
  std::string problem;  // why it could not be opened, for the message
};

// The library's places, colon-separated, the build tree's first (set by the build).
const StepLibrary& OpenStepLibrary() {
  static const StepLibrary library = [] {
    StepLibrary opened;
    std::istringstream places(KVEL_STEP_LIBRARY_PLACES);
    std::string place;
    while (std::getline(places, place, ':')) {
      if (place.empty()) continue;
      void* handle = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
      if (handle == nullptr) {
        const char* reason = dlerror();
        opened.problem = reason != nullptr ? reason : place;
        continue;
      }
      // dlsym gives an object pointer; the library defines the symbol as a StepWriter function.
      opened.writer = reinterpret_cast<StepWriter>(dlsym(handle, kStepWriterSymbol));
      if (opened.writer != nullptr) return opened;
      opened.problem = place + ": нет функции " + kStepWriterSymbol;
    }
    return opened;
  }();
  return library;
}

}  // namespace

std::optional<std::string> StepText(const precise::FlatPattern& pattern, const std::string& path,
                                    std::string& failure) {
  return StepTextOfModel(SmoothModelOf(pattern), path, failure);
}

std::optional<std::string> StepTextOfModel(const SmoothModel& model, const std::string& path,
                                           std::string& failure) {
  const StepLibrary& library = OpenStepLibrary();
  if (library.writer == nullptr) {
    failure = "Файл \"" + path + "\" не записан: не открылась библиотека записи STEP " +
              kStepLibraryFile + " (" + library.problem + ")";
    return std::nullopt;
  }
  std::string text;
  std::string reason;
  if (!library.writer(model, text, reason)) {
    failure = "Файл \"" + path + "\" не записан: OpenCascade не смог построить тело детали";
    if (!reason.empty()) failure += ": " + reason;
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> SaveStep(const precise::FlatPattern& pattern, const std::string& path) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  std::string failure;
  const std::optional<std::string> text = StepText(pattern, path, failure);
  if (!text) return failure;
  return WriteExportFile(path, *text);
}

}  // namespace exports
