// The formed piece as an STL file: the closed, outward-facing triangles of the sheet's solid, in
// millimetres, for viewers and for printing a model. A piece in parts is one closed shell for
// each part, named.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flat_pattern.h"
#include "formed_solid.h"

namespace exports {

// The whole file. One part: binary, an 80-byte header, the triangle count, then for each triangle
// its unit normal and three corners as little-endian 32-bit floats and a zero attribute word.
// Several: ASCII, one "solid NAME" … "endsolid NAME" for each part (named as in the STEP file),
// its facets' numbers with a full stop whatever the locale.
std::string StlBytes(const precise::FlatPattern& pattern);

// ASCII STL of closed solids, one "solid NAME" … "endsolid NAME" each, as StlBytes writes a piece
// in parts.
std::string AsciiStl(const std::vector<precise::SolidMesh>& solids,
                     const std::vector<std::string>& names);

// Refuses a folded pattern, else writes StlBytes through a temporary file and a rename. Returns
// nothing on success, else the Russian message naming the file and the reason.
std::optional<std::string> SaveStl(const precise::FlatPattern& pattern, const std::string& path);

}  // namespace exports
