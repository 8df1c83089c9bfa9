// A small plan of the piece (the rectangle inside the circle, seen from the round end) with the
// seam lines drawn where they lie, for the window's choice of seams.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

// Names that are not seam lines are left out of the picture.
QPixmap SeamPicture(const std::vector<std::string>& seams, int size);
