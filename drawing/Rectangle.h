#pragma once

#include "FigureRows.h"
#include "Geometry.h"

// Fills rows' rows with the outline of a box that is not empty: its first and
// last rows whole, and between them its first and last columns around the
// interior. A box two columns wide or less has no interior and is whole.
void rectangleRows(const Box& box, FigureRows& rows);
