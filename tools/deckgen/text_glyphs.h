// Text drawn as paths through pango, placed by its ink (not by its line box),
// so that corner indices sit exactly where the layout wants them.
#pragma once

#include <cairo.h>

#include <string>

struct GlyphStyle {
    const char* family = "DejaVu Serif Condensed";
    bool bold = true;
    double pixelSize = 12;   // font size in pixels
};

// Draws `text` (UTF-8) with the current source so that its ink box is centred
// horizontally on cx with its top at `top`, squeezed horizontally when wider
// than maxWidth (0: no limit). Returns the ink height.
double DrawGlyphs(cairo_t* cr, const std::string& text, const GlyphStyle& style, double cx, double top,
                  double maxWidth = 0);
// The ink height of one capital of the style, to size letters by their caps.
double CapHeight(const GlyphStyle& style);
