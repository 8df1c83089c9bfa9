// Working the records of a batch file one by one.
#include "batch_run.h"

#include <algorithm>
#include <map>
#include <set>

#include "fitting_record.h"
#include "float_fault.h"
#include "fold_message.h"
#include "pattern_engine.h"
#include "pattern_file_name.h"
#include "piece_columns.h"
#include "piece_name.h"
#include "precision_warning.h"

namespace batch {
namespace {

bool HoldsNothing(const std::vector<std::string>& record) {
  return std::all_of(record.begin(), record.end(), [](const std::string& f) { return f.empty(); });
}

// A row without a name is named after its piece, as the window names its files. A piece that
// does not read leaves it without one, and the row says why the piece does not read.
std::string DefaultName(const PieceColumns& columns, const std::vector<std::string>& record,
                        char decimal_mark, std::string& failure) {
  try {
    return PatternFileStem(ReadPiece(columns, record, decimal_mark));
  } catch (const precise::PieceInputError& error) {
    failure = error.what();
  } catch (const RecordShapeError& error) {
    failure = error.what();
  }
  return {};
}

// Develops the piece of one record and writes its files; the error message on failure.
void WorkRecord(const PieceColumns& columns, const std::vector<std::string>& record,
                char decimal_mark, PatternFiles& files, bool keep_parts, RowResult& row) {
  row.quantity = ReadQuantity(columns, record);
  // The file's decimal mark holds for its numbers and the engine's messages about them, not for
  // whatever the cutting-file writers may print.
  const precise::FlatPattern pattern =
      precise::BuildFlatPattern(ReadPiece(columns, record, decimal_mark), decimal_mark);
  row.figures = FiguresOf(pattern);
  if (pattern.folds_over()) {
    row.message = files.writes_files() ? precise::FoldRefusal() : precise::FoldWarning();
    row.ok = !files.writes_files();
    return;
  }
  PatternFiles::Outcome written = files.Write(pattern, row.name);
  if (written.failure) {
    row.message = *written.failure;
    return;
  }
  row.files = std::move(written.files);
  row.message = precise::PrecisionWarning(pattern, decimal_mark);
  // The row is built and its other files written: what was declined is said, not failed.
  for (const std::string& reason : written.declined) {
    row.message += (row.message.empty() ? "" : "; ") + reason;
  }
  row.ok = true;
  if (keep_parts) {
    // The triangles are most of a part's memory and nesting needs none of them.
    auto parts = std::make_shared<std::vector<precise::PatternPart>>(pattern.parts());
    for (precise::PatternPart& part : *parts) part.triangles = {};
    row.parts = std::move(parts);
  }
}

// Each piece of the fitting as many times as one fitting takes it, each part with its role and its
// number among the fitting's pieces of that role, so that two outlines of one role (the ends of
// unequal collars, a straight's sides and its top) are told apart.
void KeepFittingParts(const precise::Fitting& fitting, RowResult& row) {
  auto parts = std::make_shared<std::vector<precise::PatternPart>>();
  auto roles = std::make_shared<std::vector<nest::PartRole>>();
  std::map<precise::PieceRole, int> of_role;
  for (const precise::FittingPiece& piece : fitting.pieces) of_role[piece.role] += piece.count;
  std::map<precise::PieceRole, int> numbered;
  for (const precise::FittingPiece& piece : fitting.pieces) {
    std::string tag = precise::PieceRoleName(piece.role);
    for (char& c : tag) c = static_cast<char>(c - 'a' + 'A');
    const int total = of_role[piece.role];
    for (int k = 1; k <= piece.count; ++k) {
      const int number = ++numbered[piece.role];
      const std::string of =
          total > 1 ? " " + std::to_string(number) + "/" + std::to_string(total) : "";
      for (const precise::PatternPart& part : piece.pattern.parts()) {
        parts->push_back(part);
        parts->back().triangles = {};
        roles->push_back({precise::PieceRoleLabel(piece.role) + of, tag + of});
      }
    }
  }
  row.parts = std::move(parts);
  row.roles = std::move(roles);
}

// Writes the fitting's files: those the fitting is drawn in, the others declined.
void WorkFitting(const PieceColumns& columns, const std::vector<std::string>& record,
                 const precise::Fitting& fitting, PatternFiles& files, bool keep_parts,
                 RowResult& row) {
  row.quantity = ReadQuantity(columns, record);
  row.figures = FiguresOf(fitting);
  PatternFiles::Outcome written = files.Write(fitting, row.name);
  if (written.failure) {
    row.message = *written.failure;
    return;
  }
  row.files = std::move(written.files);
  for (const std::string& reason : written.declined) {
    row.message += (row.message.empty() ? "" : "; ") + reason;
  }
  row.ok = true;
  if (keep_parts) KeepFittingParts(fitting, row);
}

}  // namespace

std::vector<RowResult> RunBatch(const CsvTable& table, PatternFiles& files,
                                const BatchProgress& progress, bool keep_parts) {
  const PieceColumns columns = ReadHeader(table.header);

  std::vector<RowResult> rows;
  rows.reserve(table.records.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    const std::vector<std::string>& record = table.records[i];
    if (!HoldsNothing(record)) {
      RowResult& row = rows.emplace_back();
      row.name = RecordName(columns, record);
      row.quantity_text = QuantityText(columns, record);
      std::string unread;
      // A fitting row is read whole before its name, which it may be named after.
      std::optional<precise::Fitting> fitting;
      try {
        const precise::FittingKind kind = ReadRowFitting(columns, record, i + 1);
        if (kind != precise::FittingKind::Transition) {
          fitting = ReadFitting(columns, record, kind, i + 1, table.style.decimal_mark);
        }
      } catch (const RecordShapeError& error) {
        unread = error.what();
      } catch (const FloatingPointFault& fault) {
        unread = fault.what();
      }
      if (row.name.empty() && unread.empty()) {
        row.name = fitting ? FittingFileStem(*fitting)
                           : DefaultName(columns, record, table.style.decimal_mark, unread);
      }
      if (!unread.empty()) {
        row.message = std::move(unread);
        // A named fitting row that does not read leaves no file of an earlier run either.
        if (!row.name.empty() && !NameProblem(row.name) && names.insert(row.name).second) {
          files.RemoveLeftovers(row.name);
        }
      } else if (auto problem = NameProblem(row.name)) {
        row.message = std::move(*problem);
      } else if (!names.insert(row.name).second) {
        row.message = "имя «" + row.name + "» уже было в строке выше";
      } else {
        try {
          if (fitting) {
            WorkFitting(columns, record, *fitting, files, keep_parts, row);
          } else {
            WorkRecord(columns, record, table.style.decimal_mark, files, keep_parts, row);
          }
        } catch (const precise::PieceInputError& error) {
          row.message = error.what();
        } catch (const precise::NoPatternError& error) {
          row.message = error.what();
        } catch (const RecordShapeError& error) {
          row.message = error.what();
        } catch (const FloatingPointFault& fault) {
          row.message = fault.what();
        }
        // Files of this name from an earlier run would sit beside a result that says the row
        // failed.
        if (!row.ok) files.RemoveLeftovers(row.name);
      }
    }
    if (progress) progress(i + 1, table.records.size());
  }
  return rows;
}

}  // namespace batch
