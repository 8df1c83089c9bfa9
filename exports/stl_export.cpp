// Binary STL of the formed sheet.
#include "stl_export.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "export_file.h"
#include "formed_solid.h"
#include "mid_surface.h"
#include "smooth_solid.h"

namespace exports {
namespace {

// Turns a formed pattern into STL text or bytes and saves them. SaveStl first lets the pattern be
// refused, then StlBytes picks the format by the number of parts: several go through AsciiStl,
// otherwise one solid is written in binary. The Append overloads build the binary records and the
// AppendText overloads the ASCII figures, both adding to the end of a string, so the order of
// calls is the file's layout. Append copies numbers as they lie in memory, hence this check.
static_assert(std::endian::native == std::endian::little, "STL numbers are little-endian");

void Append(std::string& bytes, float value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.append(raw, sizeof raw);
}

void Append(std::string& bytes, std::uint32_t value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.append(raw, sizeof raw);
}

void Append(std::string& bytes, precise::Point3 p) {
  Append(bytes, static_cast<float>(p.x));
  Append(bytes, static_cast<float>(p.y));
  Append(bytes, static_cast<float>(p.z));
}

// The shortest text that reads back as the same double: a point shared by two facets is the same
// text in both.
void AppendText(std::string& text, double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308.
  // to_chars writes no terminating zero, so the end comes from written.ptr.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, written.ptr);
}

void AppendText(std::string& text, precise::Point3 p) {
  AppendText(text, p.x);
  text += ' ';
  AppendText(text, p.y);
  text += ' ';
  AppendText(text, p.z);
}

}  // namespace

std::string AsciiStl(const std::vector<precise::SolidMesh>& solids,
                     const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < solids.size(); ++k) {
    const precise::SolidMesh& solid = solids[k];
    // Names are paired with solids by index, so `names` must be at least as long as `solids`.
    const std::string& name = names[k];
    text += "solid " + name + "\n";
    for (const auto& t : solid.triangles) {
      const precise::Point3 a = solid.points[static_cast<std::size_t>(t[0])];
      const precise::Point3 b = solid.points[static_cast<std::size_t>(t[1])];
      const precise::Point3 c = solid.points[static_cast<std::size_t>(t[2])];
      text += "  facet normal ";
      AppendText(text, precise::Unit(precise::AreaVector(a, b, c)));
      text += "\n    outer loop\n";
      for (const precise::Point3 p : {a, b, c}) {
        text += "      vertex ";
        AppendText(text, p);
        text += '\n';
      }
      text += "    endloop\n  endfacet\n";
    }
    text += "endsolid " + name + "\n";
  }
  return text;
}

std::string StlBytes(const precise::FlatPattern& pattern) {
  // Binary STL has one header and one triangle count, with no place to name separate shells.
  if (pattern.parts().size() > 1)
    return AsciiStl(precise::FormedParts(pattern), PartNames(pattern));
  const precise::SolidMesh solid = precise::FormedSolid(pattern);
  // A header that began with "solid" would read as ASCII STL to some programs.
  std::string bytes = "Kvel_KLENTORBAX formed piece, millimetres";
  // The count must start at byte 80, whatever the length of the text above.
  bytes.resize(80, ' ');
  // The cast picks the four-byte overload; a bare size_t would be ambiguous between float and
  // uint32_t.
  Append(bytes, static_cast<std::uint32_t>(solid.triangles.size()));
  for (const auto& t : solid.triangles) {
    const precise::Point3 a = solid.points[static_cast<std::size_t>(t[0])];
    const precise::Point3 b = solid.points[static_cast<std::size_t>(t[1])];
    const precise::Point3 c = solid.points[static_cast<std::size_t>(t[2])];
    Append(bytes, precise::Unit(precise::AreaVector(a, b, c)));
    Append(bytes, a);
    Append(bytes, b);
    Append(bytes, c);
    // Closes a 50-byte record: 12 floats of 4 bytes, then these 2. A solid of 1000 triangles gives
    // 84 + 50000 = 50084 bytes.
    bytes.append(2, '\0');
  }
  return bytes;
}

std::optional<std::string> SaveStl(const precise::FlatPattern& pattern, const std::string& path) {
  // Returning here leaves the solid unbuilt and WriteExportFile uncalled.
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  return WriteExportFile(path, StlBytes(pattern));
}

}  // namespace exports
