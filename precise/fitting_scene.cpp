// The formed fitting's solids gathered into one scene.
#include "fitting_scene.h"

namespace precise {

// Joins the pieces' meshes into one surface by appending points and renumbering triangles.
PieceScene SceneOfFitting(const FormedFitting& fitting) {
  PieceScene scene;
  for (std::size_t piece = 0; piece < fitting.pieces.size(); ++piece) {
    const SolidMesh& mesh = fitting.pieces[piece].mesh;
    // Taken before the points are appended: after a first piece of 8 points, the next one's
    // triangle 0, 1, 2 becomes 8, 9, 10.
    const int first = static_cast<int>(scene.surface.points.size());
    scene.surface.points.insert(scene.surface.points.end(), mesh.points.begin(), mesh.points.end());
    for (const std::array<int, 3>& t : mesh.triangles) {
      scene.surface.triangles.push_back({first + t[0], first + t[1], first + t[2]});
      // Pushed together with its triangle, so both lists keep the same length and order.
      scene.triangle_parts.push_back(static_cast<int>(piece));
    }
  }
  return scene;
}

}  // namespace precise
