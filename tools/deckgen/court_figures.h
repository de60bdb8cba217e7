// The Valet, the Dame and the Roi: a head-and-shoulders figure in the frame,
// printed twice, the lower half turned by half a turn as on real cards.
#pragma once

#include <cairo.h>

// Draws the framed figure into the box (x, y, w, h) of the face.
void DrawCourtFigure(cairo_t* cr, int suit, int rank, double x, double y, double w, double h);
