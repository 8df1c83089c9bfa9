// The neutral layer: the diameter of the round section and the developed sides of the rectangle
// measured on the neutral layer of the sheet rather than on either surface.
#pragma once

#include "classic_development.h"

// The neutral diameter of a round section of outside diameter d and thickness s, and the
// developed length of a rectangle's side.
double NeutralDiameter(double s, double d);
double DevelopedSideLength(double side, double s);

// The neutral layer lies k·S from the inner surface; k comes from the bend's inner radius over
// the thickness. A sharp bend takes the table's smallest ratio, 0.1 (k = 0.32749).
double NeutralLayerFactor(double inner_radius, double s);
double SharpBendNeutralLayerFactor();

// Sets the developed L1, then L2, from the typed sides and the thickness of the record.
void DevelopSides(ClassicDevelopment& development);
