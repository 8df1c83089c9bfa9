// The neutral layer: the diameter of the round section and the developed sides of the rectangle
// measured on the neutral layer of the sheet rather than on either surface.
#pragma once

#include "classic_development.h"

// Neutral diameter for a round section of outside diameter d and the record's thickness S.
double NeutralDiameter(const ClassicDevelopment& development, double d);

// The same two rules for any thickness s, outside the record: the neutral diameter of a round
// section of outside diameter d, and the developed length of a rectangle's side.
double NeutralDiameter(double s, double d);
double DevelopedSideLength(double side, double s);

// The neutral layer lies k·S from the inner surface; k comes from the bend's inner radius over
// the thickness. A sharp bend takes the table's smallest ratio, 0.1 (k = 0.32749).
double NeutralLayerFactor(double inner_radius, double s);
double SharpBendNeutralLayerFactor();

// Replaces the typed L1, then L2, by their developed lengths. Runs once per construction, on the
// values just read from the edit boxes: a second run would shorten the sides again.
void DevelopSides(ClassicDevelopment& development);
