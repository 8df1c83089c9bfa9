#include "nest_drawing.h"

namespace exports {

NestDrawing::NestDrawing(const std::vector<nest::OrderRow>& rows, const nest::NestedOrder& order,
                         const nest::NestOptions& options)
    : rows_(rows), order_(order), options_(options) {}

std::string NestDrawing::Dxf(int) const { return {}; }
std::string NestDrawing::Svg(int) const { return {}; }
std::string NestDrawing::Pdf() const { return {}; }

}  // namespace exports
