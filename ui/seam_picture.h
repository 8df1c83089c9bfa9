// A small plan of the piece (the lower end inside the upper, seen from the upper end, each drawn
// as its kind: a rectangle or a circle) with the seam lines drawn where they lie, for the window's
// choice of seams.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "piece.h"

// Names that are not seam lines are left out of the picture.
QPixmap SeamPicture(const std::vector<std::string>& seams, precise::EndKind lower,
                    precise::EndKind upper, int size);
