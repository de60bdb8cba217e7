// Pictures drawn by the generator and their BMP files. Drawing happens on a
// cairo ARGB32 surface; writing turns it into the depth the program expects.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A cairo image surface with its context, freed on scope exit.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Unpremultiplied pixel at (x, y), top row first.
    Rgb PixelAt(int x, int y) const;
    double AlphaAt(int x, int y) const;
    void Fill(Rgb colour);
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);   // t = 0 gives a

// Writers. Rows are stored bottom row first, padded to 4 bytes, after a
// 14-byte file header and a 40-byte info header. They return false when the
// file cannot be written.
bool WriteBmp24(const std::string& path, const Canvas& canvas);
// Palettised at 1, 4 or 8 bits: the palette is chosen from the picture's own
// colours (at most 2^bits). Colours listed in `keep` always get an entry, so
// that pure white or pure black stay exact.
bool WriteBmpPalettised(const std::string& path, const Canvas& canvas, int bits,
                        const std::vector<Rgb>& keep = {});
// A 1-bit mask of the picture's coverage (alpha of one half or more is
// opaque): black where opaque and white elsewhere, or the other way round.
bool WriteBmpMask(const std::string& path, const Canvas& canvas, bool blackWhereOpaque);

// The colours a palettised picture ends up with (for the sheet preview and tests).
std::vector<Rgb> ChoosePalette(const std::vector<Rgb>& pixels, int maxColours, const std::vector<Rgb>& keep);
