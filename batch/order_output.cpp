// An order's folder: the rows' files, the results sheet and the nesting's place.
#include "order_output.h"

#include <malloc.h>

#include <algorithm>
#include <system_error>

#include "atomic_file.h"
#include "export_file.h"
#include "fitting_exports.h"
#include "gui_application.h"
#include "nest_tables.h"
#include "pattern_exports.h"
#include "pattern_files.h"
#include "piece_columns.h"
#include "results_sheet.h"

namespace batch {
namespace {

// The cutting-file formats asked for, in the order of the files of a row, each drawn from the
// row's layout that PatternFiles makes once. The shop tables take the order file's CSV style, as
// the results sheet does.
std::vector<PatternFormat> FormatsOf(const OrderFormats& options, const CsvStyle& style) {
  std::vector<PatternFormat> formats;
  const exports::DxfCurves curves =
      options.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs;
  for (const exports::ExportFormatRow* row : options.formats) {
    PatternFormat format{row->extension,
                         [row, paper = options.paper, curves, style](
                             const precise::FlatPattern& pattern,
                             const exports::DrawingLayout& layout, const std::string& path) {
                           return exports::SaveExport(*row,
                                                      {.pattern = pattern,
                                                       .layout = layout,
                                                       .paper = paper,
                                                       .curves = curves,
                                                       .csv_style = style},
                                                      path);
                         }};
    // No piece of a fitting is bent on a brake: its bend table is declined as a format it has
    // not, and a rectangular one's marking table (its cheeks are marked by their radii) too.
    if (exports::FittingTakes(row->format) && row->format != exports::ExportFormat::BendTable) {
      format.save_fitting =
          [row, choices = exports::FittingFileChoices{.curves = curves,
                                                      .paper = options.paper,
                                                      .many_sheets = options.many_sheets,
                                                      .csv_style = style}](
              const precise::Fitting& fitting, const exports::DrawingLayout& layout,
              const std::string& path) -> std::optional<std::string> {
        exports::ExportFormatRow::Bytes made =
            exports::FittingExportBytes(fitting, layout, row->format, choices, path);
        if (!made.bytes) return made.failure;
        return exports::WriteExportFile(path, *made.bytes);
      };
      if (row->format == exports::ExportFormat::MarkingTable) {
        format.declines_fitting =
            [](const precise::Fitting& fitting) -> std::optional<std::string> {
          if (fitting.input.shape != precise::ElbowShape::Rect) return std::nullopt;
          return "таблица разметки для прямоугольного колена не пишется: боковины размечают по "
                 "радиусам, обечайки — прямоугольники";
        };
      }
    }
    // A template of too many sheets is declined alone: the row's cutting and solid files are
    // what the shop needs first.
    if (row->takes_paper) {
      format.declines = [row, paper = options.paper, many_sheets = options.many_sheets,
                         hint = options.many_sheets_hint](
                            const precise::FlatPattern& pattern,
                            const exports::DrawingLayout& layout) -> std::optional<std::string> {
        const auto refusal =
            exports::RefuseExport(*row, {.pattern = pattern, .layout = layout, .paper = paper});
        if (!refusal || (refusal->insistable && many_sheets)) return std::nullopt;
        std::string why = std::string("шаблон ") + row->name + " не записан: " + refusal->reason;
        if (refusal->insistable && !hint.empty()) why += "; " + hint;
        return why;
      };
    }
    formats.push_back(std::move(format));
  }
  return formats;
}

std::string FolderRefusal(const std::filesystem::path& folder, const std::string& reason) {
  return "не удается использовать папку «" + folder.string() + "»: " + reason;
}

}  // namespace

std::optional<std::string> PrepareOrderFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return FolderRefusal(folder, WriteFailureReason(error.value()));
  if (!std::filesystem::is_directory(folder, error)) return FolderRefusal(folder, "это не папка");
  if (const auto refused = CheckWriteTarget((folder / kResultsFileName).string())) {
    return FolderRefusal(folder, WriteFailureReason(*refused));
  }
  const std::filesystem::path nest_folder = folder / kNestFolderName;
  if (std::filesystem::is_directory(nest_folder, error)) {
    if (const auto refused = CheckWriteTarget((nest_folder / kNestTableFileName).string())) {
      return FolderRefusal(nest_folder, WriteFailureReason(*refused));
    }
  }
  return std::nullopt;
}

OrderRun WriteOrderFiles(const CsvTable& table, const OrderFormats& options,
                         const std::filesystem::path& folder, const BatchProgress& progress,
                         const NestStep& nest, std::ostream& err) {
  OrderRun run;
  run.results_path = (folder / kResultsFileName).string();
  const std::vector<PatternFormat> formats = FormatsOf(options, table.style);
  // Before any folder is made.
  const bool quantities = ReadHeader(table.header).quantity.has_value();
  if (auto refused = PrepareOrderFolder(folder.empty() ? "." : folder)) {
    run.stop = OrderRun::Stop::Folder;
    run.message = std::move(*refused);
    return run;
  }

  // The pictures need Qt's GUI module: made once the run is sure to start, not in the first row.
  const bool pictures =
      std::any_of(options.formats.begin(), options.formats.end(),
                  [](const exports::ExportFormatRow* row) { return row->needs_gui; });
  const auto application = pictures ? exports::EnsureGuiApplication() : nullptr;
  if (pictures) {
    // Each picture takes a few hundred kilobytes of short-lived buffers; with glibc's defaults
    // they go back to the kernel after every file and are faulted in again for the next, which
    // cost a fifth of a run's time. The run keeps them instead.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
  }
  PatternFiles files(folder, formats);
  run.rows = RunBatch(table, files, progress, static_cast<bool>(nest));
  if (nest) {
    run.nested = nest(run.rows);
  } else {
    RemoveStaleNesting(folder, {}, err);
  }
  if (const auto error =
          WriteFileAtomically(run.results_path, ResultsSheet(run.rows, table.style, quantities))) {
    run.stop = OrderRun::Stop::Results;
    run.message = exports::WriteFailureMessage(run.results_path, *error);
  }
  return run;
}

std::string OrderSummary(const OrderRun& run) {
  const auto ok =
      std::count_if(run.rows.begin(), run.rows.end(), [](const RowResult& row) { return row.ok; });
  return "построено: " + std::to_string(ok) +
         ", с ошибкой: " + std::to_string(static_cast<long>(run.rows.size()) - ok) +
         "; результаты в " + run.results_path;
}

void RemoveStaleNesting(const std::filesystem::path& folder, const std::vector<std::string>& kept,
                        std::ostream& err) {
  const std::filesystem::path nest_folder = folder / kNestFolderName;
  std::error_code listed;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(nest_folder, listed))) return;
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(nest_folder, listed)) {
    const std::string name = entry.path().filename().string();
    const bool written = std::any_of(kept.begin(), kept.end(), [&](const std::string& path) {
      return std::filesystem::path(path).filename() == name;
    });
    if (!written && IsNestingFileName(name)) stale.push_back(entry.path());
  }
  std::size_t removed = 0;
  for (const std::filesystem::path& file : stale) {
    std::error_code gone;
    if (std::filesystem::remove(file, gone)) {
      ++removed;
    } else if (gone) {
      err << "раскладка: старый файл " << file.string()
          << " не удален: " << WriteFailureReason(gone.value()) << '\n';
    }
  }
  std::error_code empty;
  if (kept.empty() && std::filesystem::is_empty(nest_folder, empty)) {
    std::filesystem::remove(nest_folder, empty);
  }
  if (removed > 0 && kept.empty()) {
    err << "раскладка: файлы прошлой раскладки в " << nest_folder.string()
        << " удалены: этот запуск их не подтверждает\n";
  }
}

}  // namespace batch
