// The AutoCAD script of the development: 57 lines that draw the outline and the bend lines full
// size, and that list every coordinate for marking out by hand.
#include "script_file.h"

#include <cstddef>
#include <cstring>

#include "atomic_file.h"
#include "classic_layout.h"
#include "float_fault.h"
#include "number_text.h"

namespace {

// The file name keeps at most this many characters.
constexpr std::size_t kFileNameMaxCharacters = 50;

const char* const kLineEnd = "\r\n";

// Texts are UTF-8: a byte of the form 10xxxxxx continues a character, any other byte starts one.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The first `count` characters of text, never cutting a character in two.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t started = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && started++ == count) return text.substr(0, i);
  }
  return text;
}

// One coordinate line "x,y", each in fixed 10/4.
std::string Point(double x, double y) { return Fixed10_4(x) + "," + Fixed10_4(y); }

// A point of the layout; the origin, point 0, is written as "0,0".
std::string ScriptPoint(const ClassicDevelopment& development, LayoutRef ref) {
  if (ref.point == LayoutPoint::P0) return "0,0";
  return Point(LayoutX(development, ref), LayoutY(development, ref));
}

// The two corners of the zoom window, each coordinate computed in extended precision and stored
// as a double before it is written. The window starts 10 mm below the origin; type 1 reaches 10 mm
// beyond point 9 and above C, type 2 spans 1.2 times the x of point 5 and reaches above point 9.
struct ZoomWindow {
  std::string firstCorner;
  std::string secondCorner;
};

ZoomWindow ZoomWindowOf(const ClassicDevelopment& development) {
  const long double x9 = development.points[9].x;
  const long double x5 = development.points[5].x;
  if (DevelopmentType(development) == 1) {
    const long double y_c = development.c.y;
    return {Point(StoreDouble(-x9 - 10), -10), Point(StoreDouble(x9 + 10), StoreDouble(y_c + 10))};
  }
  const long double y9 = development.points[9].y;
  return {Point(StoreDouble(-x5 * 1.2L), -10), Point(StoreDouble(1.2L * x5), StoreDouble(y9 + 10))};
}

std::string WriteFailure(const std::string& file_name, int error) {
  return "Не удалось записать файл \"" + file_name + "\":\r" + std::strerror(error);
}

}  // namespace

std::string ScriptFileName(const ScriptNameTexts& texts) {
  const std::string joined =
      texts.Dv + "x" + texts.H + "x" + texts.L1 + "x" + texts.L2 + "x" + texts.S + ".scr";
  return FirstCharacters(joined, kFileNameMaxCharacters);
}

std::string ScriptButtonCaption(const std::string& file_name) {
  return "Файл  \"" + file_name + "\"";
}

std::string ScriptFileContent(const ClassicDevelopment& development,
                              const std::string& osmode_text) {
  const ZoomWindow zoom = ZoomWindowOf(development);

  std::string text;
  auto line = [&text](const std::string& content) { text += content + kLineEnd; };
  auto outline_run = [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) line(ScriptPoint(development, kClassicOutline[i]));
  };
  constexpr std::size_t kRightArcEnd = kOutlineRightArcEnd;
  constexpr std::size_t kLeftArcStart = kOutlineLeftArcStart;

  // Every running object snap off while drawing.
  line("_osmode");
  line("0");

  // Right half of the lower edge: a spline through 0, 2 .. 9; three empty lines end it.
  line("_spline");
  outline_run(0, kRightArcEnd);
  line("");
  line("");
  line("");

  // The seam edges and the upper edge, from point 9 ("@", the last point entered) round to 19.
  line("_pline");
  line("@");
  outline_run(kRightArcEnd + 1, kLeftArcStart);
  line("");

  // Left half of the lower edge: from 19 (entered last) through 19 again, 18 .. 12 to 0.
  line("_spline");
  line("@");
  outline_run(kLeftArcStart, kClassicOutline.size() - 1);
  line(ScriptPoint(development, kClassicOutline[0]));
  line("");
  line("");
  line("");

  // The bend lines 9-B-5-A-0-A1-15-B1-19.
  line("_pline");
  for (const LayoutRef& ref : kClassicBendPolyline) line(ScriptPoint(development, ref));
  line("");

  line("_zoom");
  line("_w");
  line(zoom.firstCorner);
  line(zoom.secondCorner);

  // Give the user's object snaps back, byte for byte as the settings file held them.
  line("_osmode");
  line(osmode_text);
  return text;
}

std::optional<std::string> WriteScriptFile(const std::string& file_name,
                                           const std::string& content) {
  if (const auto error = WriteFileAtomically(file_name, content)) {
    return WriteFailure(file_name, *error);
  }
  return std::nullopt;
}
