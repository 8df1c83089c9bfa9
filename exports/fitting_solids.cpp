// A formed fitting's pieces as the STEP writer's model and as STL solids.
#include "fitting_solids.h"

#include "stl_export.h"

namespace exports {

SmoothModel FittingSmoothModel(const precise::FormedFitting& fitting) {
  SmoothModel model;
  model.product = fitting.product;
  for (const precise::FormedFittingPiece& piece : fitting.pieces) {
    SmoothSolid solid;
    solid.name = piece.name;
    solid.exact = piece.sheet;
    model.solids.push_back(std::move(solid));
  }
  return model;
}

std::string FittingStl(const precise::FormedFitting& fitting) {
  std::vector<precise::SolidMesh> meshes;
  std::vector<std::string> names;
  for (const precise::FormedFittingPiece& piece : fitting.pieces) {
    meshes.push_back(piece.mesh);
    names.push_back(piece.name);
  }
  return AsciiStl(meshes, names);
}

}  // namespace exports
