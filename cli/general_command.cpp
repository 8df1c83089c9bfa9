// The precise engine from the command line: read the options, build the FlatPattern, print it.
#include "general_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "command_line.h"
#include "fold_message.h"
#include "general_exports.h"
#include "pattern_engine.h"
#include "pattern_figures.h"
#include "pattern_json.h"
#include "pattern_text.h"
#include "piece_fields.h"
#include "piece_file.h"
#include "piece_reading.h"
#include "precision_warning.h"

namespace {

// The command's messages write their figures with the full stop, as its files do; a length is
// read with either mark.
constexpr char kMessageMark = '.';

const char* const kUsageIntro =
    "Строит точную развертку (до 0.05 мм) перехода с прямоугольного сечения на круглое: любой\n"
    "прямоугольник, любой круг, центр круга может быть смещен от центра прямоугольника. Внизу\n"
    "может стоять и круг (--lower round), вверху — прямоугольник (--upper rect): конусы,\n"
    "переходы с прямоугольника на прямоугольник, с овала на круг. Длины в миллиметрах,\n"
    "десятичный разделитель — точка или запятая.\n"
    "\n";

// Typed by hand, unlike the piece's own options, which Usage() takes from the field table. The
// promises made here about files written together, the standard output and the exit status are
// kept by ReadOptions and RunGeneralCommand, so a change there may need a change of this text.
const char* const kUsageOutputs =
    "  --json         вывести всю развертку одним объектом JSON; его \"parts\" — части:\n"
    "                 контуры детали и раскроя, линии отгиба припусков и показатели\n"
    "  --dxf ФАЙЛ     записать развертку в DXF R12 для раскроя: контур на слое CUT (круглая\n"
    "                 кромка дугами окружностей), линии гиба на BEND, надписи на TEXT,\n"
    "                 в миллиметрах; по частям или с припусками — замкнутый контур CUT\n"
    "                 каждой части, части рядом, линии отгиба припусков на FOLD\n"
    "  --dxf-lines    круглая кромка в DXF короткими отрезками вместо дуг, для программ,\n"
    "                 которые не читают дуги полилиний (bulge)\n"
    "  --svg ФАЙЛ     записать развертку в SVG в натуральную величину (в миллиметрах)\n"
    "  --pdf ФАЙЛ     записать шаблон 1:1 в PDF\n"
    "  --paper P      бумага шаблона: A4 (по умолчанию), A3, A2, A1 или A0 — листами,\n"
    "                 или fit — одна страница по размеру развертки\n"
    "  --many-sheets  записать шаблон, которому нужно больше 60 листов (без него такой шаблон\n"
    "                 не пишется, а сообщение называет бумагу, на которой листов меньше)\n"
    "  --stl ФАЙЛ     записать согнутую деталь в двоичный STL: лист толщиной S вокруг\n"
    "                 нейтральной поверхности, замкнутое тело, в миллиметрах\n"
    "  --step ФАЙЛ    записать то же тело в STEP (AP214, миллиметры) для моделей САПР\n"
    "  --bend-table ФАЙЛ     записать таблицу гибов (CSV): каждая линия гиба каждой части\n"
    "                 по порядку вдоль части — длина, угол гиба, концы, сторона\n"
    "  --marking-table ФАЙЛ  записать таблицу разметки (CSV): координаты каждой точки\n"
    "                 контура и истинные длины сторон треугольников, с точностью 0.1 мм\n"
    "  --piece ФАЙЛ   взять деталь из файла детали (.kvel); параметры рядом с ним меняют\n"
    "                 его поля\n"
    "  --save-piece ФАЙЛ  записать деталь вызова в файл детали (.kvel), как окно «Точная\n"
    "                 развертка» его сохраняет и открывает\n"
    "\n"
    "Файлы одного вызова записываются все или ни один. Имя «-» — стандартный вывод (для одного\n"
    "файла); устройство или именованный канал (FIFO) записывается, а не заменяется.\n"
    "\n"
    "Код завершения: 0 — выполнено (налегающая развертка выводится с предупреждением),\n"
    "1 — значение отклонено, развертка не строится, файл не записан или налегающая развертка\n"
    "не экспортируется, 2 — неверный вызов.\n";

// The usage text: the piece's options come from the field table, each with its default.
std::string Usage() {
  // The space at the end matters: UsageLines puts the first word straight after it and indents the
  // following lines by the lead's width, 33 characters here (46 bytes, as the 13 Cyrillic letters
  // take two each).
  const std::string lead = "Использование: kvel-razv general ";
  std::vector<std::string> words;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    // An option and its value form one word, so a line never breaks between them; WrapWords, which
    // splits at spaces, could part them.
    words.push_back(std::string("[") + row.option + " " + row.option_value + "]");
  }
  // Options that depend on another stand inside its brackets, such as --dxf-lines within --dxf,
  // and so stay on the same line as it.
  for (const char* word :
       {"[--json]", "[--dxf ФАЙЛ [--dxf-lines]]", "[--svg ФАЙЛ]",
        "[--pdf ФАЙЛ [--paper P] [--many-sheets]]", "[--stl ФАЙЛ]", "[--step ФАЙЛ]",
        "[--bend-table ФАЙЛ]", "[--marking-table ФАЙЛ]", "[--csv-style comma|semicolon]",
        "[--piece ФАЙЛ]", "[--save-piece ФАЙЛ]"}) {
    words.emplace_back(word);
  }
  std::string usage = UsageLines(lead, words) + "\n\n";
  usage += kUsageIntro;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    usage += OptionHelp(row.option, row.option_value, row.help, row.initial);
  }
  usage += kUsageOutputs;
  return usage;
}

// The options of the piece's file: the piece read from one, and written to one.
constexpr const char* kPieceOption = "--piece";
constexpr const char* kSavePieceOption = "--save-piece";

struct GeneralOptions {
  // Kept as text because the piece file, if there is one, has to be read first: PieceOf lays these
  // over its fields in this order.
  std::vector<std::pair<precise::PieceField, std::string>> values;  // as typed, in order
  std::optional<std::string> piece_file;
  std::optional<std::string> save_piece;
  bool json = false;
  bool help = false;
  ExportRequest exports;
};

// Each field of the piece takes a value here, so the table's rows are added without looking at
// option_value. The export options come from kExportFormats, so a format added there is accepted
// here without a change.
std::vector<KnownOption> KnownOptions() {
  std::vector<KnownOption> known;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    known.push_back({row.option, true});
  }
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    known.push_back({row.option, true});
  }
  known.push_back({"--paper", true});
  known.push_back({"--json", false});
  known.push_back({kManySheetsOption, false});
  known.push_back({kDxfLinesOption, false});
  known.push_back({kCsvStyleOption, true});
  known.push_back({kPieceOption, true});
  known.push_back({kSavePieceOption, true});
  return known;
}

// Throws UsageError.
GeneralOptions ReadOptions(const std::vector<std::string>& args) {
  const CommandOptions given(args, KnownOptions());
  GeneralOptions options;
  options.help = given.help();
  // Nothing after this matters for the help, so a contradictory call that includes --help still
  // gets the usage and status 0.
  if (options.help) return options;
  // Collected beside the values so that fields excluding each other are found before any value or
  // file is read. Such a call ends with status 2, whatever the values are.
  std::vector<precise::PieceField> fields;
  for (const auto& [name, value] : given.given()) {
    if (const precise::PieceFieldRow* row = precise::FieldRowOfOption(name)) {
      options.values.emplace_back(row->field, value);
      fields.push_back(row->field);
    }
  }
  if (const auto excluding = precise::FieldsExcludingEachOther(fields)) {
    // The fields are named by their options, as the user typed them, followed by the reason the
    // rule itself gives.
    throw UsageError(std::string(precise::FieldRow(excluding->first).option) + " и " +
                     precise::FieldRow(excluding->second).option +
                     " не задаются вместе: " + excluding->reason);
  }
  options.json = given.Has("--json");
  options.exports = ReadExportRequest(given);
  // Each of the two would write to the same stream, and the result would be neither valid JSON nor
  // a valid file.
  if (options.json && WritesToStandardOutput(options.exports)) {
    throw UsageError("--json и файл в стандартный вывод (-) не выводятся вместе");
  }
  options.piece_file = given.Value(kPieceOption);
  options.save_piece = given.Value(kSavePieceOption);
  // One loop checks both paths; comparing the pointer tells which option to name. An option left
  // out is an empty optional and passes, while one given as "" is refused here, before anything is
  // opened.
  for (const std::optional<std::string>* path : {&options.piece_file, &options.save_piece}) {
    if (*path && (*path)->empty()) {
      throw UsageError(std::string(path == &options.piece_file ? kPieceOption : kSavePieceOption) +
                       ": пустое имя файла");
    }
  }
  if (const auto& save = options.save_piece) {
    // The standard output carries one thing per call: "--save-piece -" may stand beside exports to
    // named files, but not beside --json or "--dxf -".
    if (*save == kStandardOutput && (options.json || WritesToStandardOutput(options.exports))) {
      throw UsageError(std::string(kSavePieceOption) +
                       " в стандартный вывод (-) не выводится вместе с другим выводом");
    }
    // The piece file is not among the export targets, so its path is compared with each of them
    // here; otherwise one file of the call would take the place of another.
    for (const ExportTarget& target : options.exports.targets) {
      if (SameWriteTarget(target.path, *save)) {
        throw UsageError(std::string(target.row->option) + " и " + kSavePieceOption +
                         " называют один файл " + Quoted(*save));
      }
    }
  }
  return options;
}

// The piece of the file given, if any, with the options given beside it over its fields; the
// file's fields of an end an option replaced are not read. Throws PieceFileError and
// PieceInputError.
precise::PieceInput PieceOf(const GeneralOptions& options) {
  // Without --piece the options are laid over a default PieceInput, so fields not typed keep the
  // defaults of that type.
  precise::PieceInput piece;
  // The file is read before any option, so that a typed value wins over the file's: a file with 8
  // bends and "--bends 12" gives 12.
  if (options.piece_file) piece = precise::ReadPieceFile(*options.piece_file, kMessageMark).piece;
  for (const auto& [field, text] : options.values) {
    precise::ReadPieceFieldAnyMark(piece, field, text, kMessageMark);
    // 0 would ask for the automatic choice, which is asked for by leaving the option out.
    if (field == precise::PieceField::Divisions && piece.divisions == 0) {
      // This check belongs inside the loop, right after the read: it concerns a 0 that was typed.
      // A 0 from the piece file or the default means the automatic choice and is left alone when
      // --divisions is absent.
      throw precise::PieceInputError(field, "делений на четверть должно быть от 1 до " +
                                                std::to_string(precise::kMaxDivisions) +
                                                "; без --divisions их число выбирается само");
    }
  }
  // Lists the typed fields alone, not those set by the file, because the two steps below depend on
  // what the user asked for in this call.
  std::vector<precise::PieceField> given;
  for (const auto& [field, text] : options.values) given.push_back(field);
  // --bends beside a file whose piece asks for a largest bend angle replaces that choice: the
  // file's angle would otherwise drop the count typed.
  if (std::find(given.begin(), given.end(), precise::PieceField::Bends) != given.end()) {
    // Done after the loop, so the place of --bends among the options makes no difference.
    piece.max_bend_angle.reset();
  }
  // Comes last, when the file and the options together have settled the piece. Checked earlier, a
  // field could be judged against a piece that a later option still changes.
  precise::RefuseFieldsOfOtherKinds(piece, given);
  return piece;
}

// The figures as the window and the PDF template word them, one to a line.
void PrintSummary(const precise::FlatPattern& pattern, bool automatic, std::ostream& out) {
  // The automatic flag is passed on because the pattern is worded differently for a chosen and a
  // typed number of divisions; the caller derives it from the piece, not from the pattern.
  for (const std::string& line : FigureLines(PatternFigures(pattern, automatic, std::nullopt))) {
    out << line << '\n';
  }
  out << BendLinesLine(pattern) << '\n';
}

}  // namespace

// Reads the options, forms the piece, builds its pattern, prints the result and then writes the
// files. A wrong call returns 2 from OptionsToRun; a failure in a later step returns 1.
int RunGeneralCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto start = OptionsToRun<GeneralOptions>(
      "kvel-razv general", [&args] { return ReadOptions(args); }, Usage(), out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const GeneralOptions& options = std::get<GeneralOptions>(start);
  try {
    const precise::PieceInput piece = PieceOf(options);
    // Built before anything is printed, so a piece that has no pattern leaves the standard output
    // empty and no file touched.
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece, kMessageMark);
    if (options.json) {
      out << precise::PatternJson(pattern) << '\n';
    } else if (!WritesToStandardOutput(options.exports) &&
               options.save_piece != std::optional<std::string>(kStandardOutput)) {
      // A file on the standard output is all it carries.
      PrintSummary(pattern, piece.divisions == 0, out);
    }
    // Both warnings go to err, which keeps JSON or a file on the standard output intact, and
    // neither sets the exit status by itself.
    if (pattern.folds_over()) err << precise::FoldWarning() << '\n';
    if (pattern.misses_target()) err << precise::PrecisionWarning(pattern, kMessageMark) << '\n';
    // Files follow a result the standard output lost no more than a file lost on the way.
    if (!StandardOutputWritten(out, err)) return kExitFailed;
    std::vector<FileToWrite> piece_file;
    // The piece saved is the one PieceOf returned, with the options already laid over the file's
    // fields: "--piece a.kvel --bends 12 --save-piece b.kvel" writes 12 bends to b.kvel.
    if (options.save_piece)
      piece_file.push_back({*options.save_piece, precise::PieceFileText(piece)});
    // The piece file goes into the same call as the drawings, because the usage text promises that
    // the files of one call are written all or none.
    return WriteExports(pattern, options.exports, out, err, piece_file) ? kExitOk : kExitFailed;
  } catch (const precise::PieceFileError& error) {
    err << error.what() << '\n';
  } catch (const precise::PieceInputError& error) {
    // Named as the user typed it: the option, not the JSON key.
    err << precise::FieldRow(error.field()).option << ": " << error.reason() << '\n';
  } catch (const precise::NoPatternError& error) {
    err << error.what() << '\n';
  }
  // Reached from the handlers above alone: each prints its message and falls through to this one
  // status.
  return kExitFailed;
}
