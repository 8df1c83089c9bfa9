// The AutoCAD script of the development: 57 lines that draw the outline and the bend lines full
// size, and that list every coordinate for marking out by hand.
#include "script_file.h"

#include <cstddef>
#include <cstring>

#include "atomic_file.h"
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

// The mirror image in the y axis: the stored x with its sign changed.
std::string MirroredPoint(double x, double y) { return Point(-x, y); }

// Arc point k (2..9) of the right half and its mirror 10 + k.
std::string ArcPoint(const TRazvDannye& razv, int k) {
  const std::size_t i = static_cast<std::size_t>(k - 1);
  return Point(razv.RazvX[i], razv.RazvY[i]);
}
std::string MirroredArcPoint(const TRazvDannye& razv, int k) {
  const std::size_t i = static_cast<std::size_t>(k - 1);
  return MirroredPoint(razv.RazvX[i], razv.RazvY[i]);
}

// The two corners of the zoom window, each coordinate computed in extended precision and stored
// as a double before it is written. The window starts 10 mm below the origin; type 1 reaches 10 mm
// beyond point 9 and above C, type 2 spans 1.2 times the x of point 5 and reaches above point 9.
struct ZoomWindow {
  std::string firstCorner;
  std::string secondCorner;
};

ZoomWindow ZoomWindowOf(const TRazvDannye& razv) {
  const long double x9 = razv.RazvX[8];
  const long double x5 = razv.RazvX[4];
  if (TipRazv(razv) == 1) {
    const long double yC = razv.YC;
    return {Point(StoreDouble(-x9 - 10), -10), Point(StoreDouble(x9 + 10), StoreDouble(yC + 10))};
  }
  const long double y9 = razv.RazvY[8];
  return {Point(StoreDouble(-x5 * 1.2L), -10), Point(StoreDouble(1.2L * x5), StoreDouble(y9 + 10))};
}

std::string WriteFailure(const std::string& fileName, int error) {
  return "Не удалось записать файл \"" + fileName + "\":\r" + std::strerror(error);
}

}  // namespace

std::string ScriptFileName(const ScriptNameTexts& texts) {
  const std::string joined =
      texts.Dv + "x" + texts.H + "x" + texts.L1 + "x" + texts.L2 + "x" + texts.S + ".scr";
  return FirstCharacters(joined, kFileNameMaxCharacters);
}

std::string ScriptButtonCaption(const std::string& fileName) {
  return "Файл  \"" + fileName + "\"";
}

std::string ScriptFileContent(const TRazvDannye& razv) {
  const std::string pointA = Point(razv.XA, razv.YA);
  const std::string pointB = Point(razv.XB, razv.YB);
  const std::string pointC = Point(razv.XC, razv.YC);
  const std::string pointA1 = MirroredPoint(razv.XA, razv.YA);
  const std::string pointB1 = MirroredPoint(razv.XB, razv.YB);
  const std::string pointC1 = MirroredPoint(razv.XC, razv.YC);
  const ZoomWindow zoom = ZoomWindowOf(razv);

  std::string text;
  auto line = [&text](const std::string& content) { text += content + kLineEnd; };

  // Every running object snap off while drawing.
  line("_osmode");
  line("0");

  // Right half of the lower edge: a spline through 0, 2 .. 9; three empty lines end it.
  line("_spline");
  line("0,0");
  for (int k = 2; k <= 9; ++k) line(ArcPoint(razv, k));
  line("");
  line("");
  line("");

  // The seam edges and the upper edge, from point 9 ("@", the last point entered) round to 19.
  line("_pline");
  line("@");
  line(pointC);
  line(pointB);
  line(pointA);
  line(Point(razv.RazvX[0], razv.RazvY[0]));
  line(pointA1);
  line(pointB1);
  line(pointC1);
  line(MirroredArcPoint(razv, 9));
  line("");

  // Left half of the lower edge: from 19 (entered last) through 19 again, 18 .. 12 to 0.
  line("_spline");
  line("@");
  for (int k = 9; k >= 2; --k) line(MirroredArcPoint(razv, k));
  line("0,0");
  line("");
  line("");
  line("");

  // The bend lines 9-B-5-A-0-A1-15-B1-19.
  line("_pline");
  line(ArcPoint(razv, 9));
  line(pointB);
  line(ArcPoint(razv, 5));
  line(pointA);
  line("0,0");
  line(pointA1);
  line(MirroredArcPoint(razv, 5));
  line(pointB1);
  line(MirroredArcPoint(razv, 9));
  line("");

  line("_zoom");
  line("_w");
  line(zoom.firstCorner);
  line(zoom.secondCorner);

  // Give the user's object snaps back, byte for byte as the settings file held them.
  line("_osmode");
  line(razv.OsmodeText);
  return text;
}

std::optional<std::string> WriteScriptFile(const std::string& fileName,
                                           const std::string& content) {
  if (const auto error = WriteFileAtomically(fileName, content)) {
    return WriteFailure(fileName, *error);
  }
  return std::nullopt;
}
