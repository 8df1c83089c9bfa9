// The precise window's help, written from the tables the window itself is built from.
#include "precise_help.h"

#include "export_formats.h"
#include "piece_fields.h"
#include "seam_presets.h"

const char* ProgramVersion() { return KVEL_VERSION; }

std::string PreciseHelpText() {
  std::string text = std::string("Kvel_KLENTORBAX, версия ") + ProgramVersion() +
                     "\r\rТочная развертка (до 0.05 мм) перехода любой формы. Развертка "
                     "пересчитывается при каждом изменении поля; неверное поле краснеет, "
                     "а строка внизу окна называет его и объясняет, что не так.\r\rПоля:";
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    std::string help = row.help;
    for (char& c : help) {
      if (c == '\n') c = ' ';
    }
    text += std::string("\r  ") + row.label + (*row.unit != '\0' ? std::string(", ") + row.unit : "") +
            " — " + help;
  }
  text += "\r\rШвы: x+, x-, y+, y- — середина стороны, обращенной в ту сторону; x+y+/x+ и "
          "подобные — граница веера угла и треугольника стороны. Сколько швов, столько частей; "
          "каждая часть развертывается целиком, одинаковые части помечены «= часть N».\rДеления:";
  for (const precise::SeamPresetRow& preset : precise::SeamPresets()) {
    text += std::string(" «") + preset.name + "» (частей: " + std::to_string(preset.parts) + ");";
  }
  text.back() = '.';
  text += "\r\rПрипуски — полосы за кромкой: шва (A на первой кромке, B на ответной, например 25/7 "
          "для питтсбургского замка), у прямоугольника (фланец), у круга (воротник). Линии отгиба "
          "припусков — на слое FOLD. Лист: проверка, помещается ли каждая часть на лист.\r\r"
          "Файлы:";
  for (const exports::ExportFormatRow& format : exports::kExportFormats) {
    if (format.save_label == nullptr) continue;
    text += std::string(" ") + format.name + ";";
  }
  text.back() = '.';
  text += " Имя файла составляется из размеров детали (Dv x H x L1 x L2 x S) и того, чем она "
          "отличается от детали тех же размеров: смещения, радиуса скругления, наклона, швов и "
          "припусков. Шаблон PDF печатается в масштабе 100 %: проверьте по контрольному квадрату "
          "100 мм на первой странице.";
  return text;
}
