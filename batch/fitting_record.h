// A row of the order that makes a fitting (an elbow, an offset): its fields read from their
// columns through the fitting's field tables, and the fitting developed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fitting.h"
#include "piece_columns.h"

namespace batch {

// The fitting of a record whose fitting cell says elbow or offset. Each non-empty cell of the
// fitting's columns is read by its field's row (a number with either decimal mark; a switch 1 or
// 0); the sizes that make the part are required (S, D or W and B, the radius, an elbow's angle, a
// round one's pieces; an offset's offset and its length or angle); a transition's own column
// holding a value is refused. Messages' figures take the decimal mark given. Throws
// RecordShapeError naming the row (from 1) and the column: «строка 3, столбец «radius»: …».
precise::Fitting ReadFitting(const PieceColumns& columns, const std::vector<std::string>& record,
                             precise::FittingKind fitting, std::size_t row_number,
                             char decimal_mark);

// The name of a fitting row without one: its kind and sizes, as a transition's is named by its
// own ("elbow_D300_R450_A90_N5_S0.7", "offset_400x300_O300_L900_R400_S0.7").
std::string FittingFileStem(const precise::Fitting& fitting);

}  // namespace batch
