// The precise window's help, written from the tables the window itself is built from: each field
// by its label, each command by the text on its button, each tab by its title.
#include "precise_help.h"

#include "elbow_fields.h"
#include "export_formats.h"
#include "fitting_exports.h"
#include "fitting_fields.h"
#include "piece_fields.h"
#include "seam_presets.h"

// Assembles the help of the precise window as one string whose lines are joined by '\r'. Fixed
// Russian prose alternates with entries read from the field, seam preset, elbow, offset and export
// tables, so a row added to one of those tables appears here by itself, while the prose between
// them has to be kept in step by hand. PreciseHelpText appends in reading order and FieldLine
// words one row of the piece's table. Nothing is cached: the text is built anew on each call.
const char* ProgramVersion() { return KVEL_VERSION; }

namespace {

// One field as the window shows it: its label, its unit, what it means.
std::string FieldLine(const precise::PieceFieldRow& row) {
  // The break leads the line instead of ending it, so an entry can be appended straight after
  // prose that has none. A label A with the unit "мм" gives "\r  «A», мм — " and then its meaning;
  // an empty unit drops the comma as well.
  std::string line = std::string("\r  «") + row.label + "»";
  if (*row.unit != '\0') line += std::string(", ") + row.unit;
  // Adding a null char pointer to a std::string is undefined behaviour, so a row without
  // window_help contributes an empty text after the dash.
  return line + " — " + (row.window_help != nullptr ? row.window_help : "");
}

}  // namespace

std::string PreciseHelpText() {
  std::string text = std::string("Kvel_KLENTORBAX, версия ") + ProgramVersion() +
                     "\r\rТочная развертка (до 0.05 мм) перехода любой формы: внизу и вверху — "
                     "прямоугольник или круг (овал). Развертка пересчитывается при каждом "
                     "изменении поля; неверное поле краснеет, а строка внизу окна называет его и "
                     "объясняет, что не так.\r\rРазмеры (окно показывает только поля выбранных "
                     "форм сечений):";
  // Appends the rows of one group to text, which it holds by reference; the two calls below place
  // the groups under their own headings.
  const auto fields_of = [&text](precise::FieldGroup group) {
    // The kinds of the ends first, as the window shows them.
    for (const precise::PieceField kind :
         {precise::PieceField::Lower, precise::PieceField::Upper}) {
      // The group is tested here too because the lambda runs once per group: without the test both
      // kinds would be listed under each heading.
      if (precise::FieldRow(kind).group == group) text += FieldLine(precise::FieldRow(kind));
    }
    for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
      if (row.group != group || row.field == precise::PieceField::Lower ||
          row.field == precise::PieceField::Upper) {
        continue;
      }
      text += FieldLine(row);
    }
  };
  fields_of(precise::FieldGroup::Dimensions);
  text += "\r\rШвы и припуски:\r  «Деление» — как лист разрезан на части:";
  for (const precise::SeamPresetRow& preset : precise::SeamPresets()) {
    // Each preset ends with ";" so that the list runs on into «свои линии», which the prose below
    // adds as its last item.
    text += std::string(" «") + preset.name + "» (частей: " + std::to_string(preset.parts) + ");";
  }
  text +=
      " «свои линии» — как написано в «Линии швов»: x+, x-, y+, y- — середина стороны, "
      "обращенной в ту сторону; x+y+/x+ и подобные — граница веера угла и треугольника "
      "стороны. Каждая часть развертывается целиком, одинаковые части помечены «= часть N». "
      "Между двумя круглыми сечениями вееров "
      "углов нет, и треугольники сторон не делятся отдельно.\r  «Сторона шва» — сторона, на "
      "середине которой лежит первый шов. Картинка рядом показывает сечения в плане, швы — "
      "красным.";
  fields_of(precise::FieldGroup::SeamsAndAllowances);
  text +=
      "\r  Припуски — полосы за кромками детали; линии их отгиба лежат в чертеже на слое "
      "FOLD.";
  text +=
      "\r\rКолено и утка («Деталь» вверху слева: «Переход», «Колено» или «Утка»). Окно "
      "показывает только поля выбранной детали и ее сечения; рядом — эскиз: вид сбоку в плоскости "
      "поворота (ось, звенья и плоскости стыков, радиус) и план. На вкладке «Развертка» каждая "
      "различная часть нарисована один раз с подписью — что это за часть и сколько их в детали, "
      "как в файлах DXF и SVG; на вкладке «Деталь в 3D» — согнутая деталь, каждая часть своим "
      "цветом. Раскладка на листы, таблицы гибов, шаблон PDF и печать пока есть только у "
      "перехода. Поля:";
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    // Compared through std::string, as two char pointers would compare by address. The offset's
    // own fields are slipped in just before this row; if no elbow row had the option "--angle",
    // they would be missing from the help.
    if (row.option == std::string("--angle")) {
      for (const precise::OffsetFieldRow& own : precise::OffsetFieldTable()) {
        // The parentheses matter: + binds tighter than ?:, so without them the condition would
        // swallow the label. Here window_help is appended without a null test, so each offset row
        // has to supply one, and so does each elbow row below.
        text += std::string("\r  «") + own.label + "»" +
                (*own.unit != '\0' ? std::string(", ") + own.unit : "") + " (у утки) — " +
                own.window_help;
      }
    }
    text += std::string("\r  «") + row.label + "»" +
            (*row.unit != '\0' ? std::string(", ") + row.unit : "") + " — " + row.window_help;
  }
  text +=
      "\r\rВкладки:\r  «Развертка» — развертка в масштабе, части рядом; колесо мыши — масштаб, "
      "перетаскивание — сдвиг, «Вписать» — вся развертка в окне.\r  «Деталь в 3D» — "
      "согнутая деталь из листа толщиной S; перетаскивание — поворот, колесо — масштаб, "
      "«Стандартный вид» — исходный поворот и масштаб.\r  «Раскладка на листы» — части детали, "
      "разложенные на листы размера из поля «Лист» (листы с ним не заданы — раскладывать "
      "нечего): «Разложить» раскладывает, кнопки листов листают планы, под ними — число "
      "листов и использование металла; планы листов записываются в DXF.\r  «Таблицы гибов и "
      "разметки» — каждая линия гиба (длина, угол, концы, сторона) и координаты точек с "
      "длинами сторон треугольников для разметки засечками.";
  text +=
      "\r\rМеню «Файл»: «Новая деталь» (Ctrl+N), «Открыть…» (Ctrl+O), «Последние файлы», "
      "«Сохранить» (Ctrl+S) и «Сохранить как…» (Ctrl+Shift+S) — деталь хранится в файле "
      ".kvel со всеми полями окна; звездочка в заголовке — изменения не сохранены, и перед "
      "тем как их потерять, окно спросит.";
  text += "\r\rКнопки внизу окна (масштаб 1:1):";
  for (const exports::ExportFormatRow& format : exports::kExportFormats) {
    // A format without a save_label gets no button in CreateCommands either, so the help names the
    // same save buttons in the same order as the window.
    if (format.save_label == nullptr) continue;
    text += std::string(" «") + format.save_label + "» — " + format.save_title + ";";
  }
  text +=
      " бумага шаблона выбирается в списке рядом, «Печать…» печатает шаблон листами этой "
      "бумаги.";
  text +=
      " Имя файла составляется из размеров детали и того, чем она отличается от детали тех "
      "же размеров: смещения, радиуса скругления, наклона, швов и припусков. Шаблон PDF "
      "печатается в масштабе 100 %: проверьте по контрольному квадрату 100 мм на первой "
      "странице.";
  return text;
}
