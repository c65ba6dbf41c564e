#pragma once

#include "FigureRows.h"
#include "Geometry.h"

// Fills rows' rows with the ellipse inscribed in a box that is not empty.
void ellipseRows(const Box& box, FigureRows& rows);
