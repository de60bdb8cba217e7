/*
 * Paints one of three table backgrounds straight into a canvas's image memory. Five lattices of
 * random values, each twice as fine as the last, blend into one value from 0 to 1 per pixel, which
 * picks a shade between two fixed colours. Cloth adds grain to that value; marble bends it into
 * streaks. The cairo surface is flushed before the pixels are written and marked dirty afterwards,
 * so cairo notices the change.
 */
#include "tools/deckgen/table_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Value noise on a lattice that wraps around, so the picture tiles seamlessly.
class TilingNoise {
public:
    TilingNoise(int period, std::uint32_t seed) : period_(period), values_(static_cast<size_t>(period * period)) {
        std::uint32_t state = seed;
        for (double& v : values_) {
            state = state * 1664525u + 1013904223u;   // a fixed generator: same pictures on every build
            v = (state >> 8) / double(1u << 24);
        }
    }
    // Blends the four lattice values around the point. The smoothed fractions flatten out at the
    // lattice points, so cell borders leave no creases.
    double At(double x, double y) const {
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        double fx = Smooth(x - x0), fy = Smooth(y - y0);
        double a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    double Value(int x, int y) const {
        // In C++ % keeps the sign, hence the second step: with period 4, -1 stays -1, then becomes
        // 3.
        x = ((x % period_) + period_) % period_;
        y = ((y % period_) + period_) % period_;
        return values_[static_cast<size_t>(y * period_ + x)];
    }
    int period_;
    std::vector<double> values_;
};

// Several octaves, each wrapping at the picture's size.
double Fractal(const std::vector<TilingNoise>& octaves, double x, double y, int size) {
    double sum = 0, weight = 0, amplitude = 1;
    for (size_t i = 0; i < octaves.size(); ++i) {
        // Must equal the period this octave was built with, so that x = size falls on column
        // `cells`, which wraps to column 0.
        int cells = 4 << i;
        sum += amplitude * octaves[i].At(x * cells / size, y * cells / size);
        weight += amplitude;
        amplitude *= 0.55;
    }
    return sum / weight;
}

}  // namespace

void DrawTableTexture(Canvas& canvas, TableTexture which) {
    const int size = canvas.width;
    std::uint32_t seed = which == TableTexture::kGreenFelt ? 11u : which == TableTexture::kOchre ? 23u : 37u;
    std::vector<TilingNoise> octaves;
    for (int i = 0; i < 5; ++i) octaves.emplace_back(4 << i, seed * 101u + static_cast<std::uint32_t>(i));
    cairo_surface_flush(canvas.surface);
    unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    int stride = cairo_image_surface_get_stride(canvas.surface);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < size; ++x) {
            double n = Fractal(octaves, x, y, size);
            if (which != TableTexture::kBrownMarble) {
                // A fine grain, pixel by pixel, gives the cloth its weave.
                std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed;
                h = (h ^ (h >> 13)) * 1274126177u;
                n = std::clamp(n + ((h >> 24) / 255.0 - 0.5) * 0.16, 0.0, 1.0);
            }
            Rgb c;
            if (which == TableTexture::kGreenFelt) {
                c = Mix(Rgb{18, 92, 46}, Rgb{40, 128, 70}, n);
            } else if (which == TableTexture::kOchre) {
                c = Mix(Rgb{170, 118, 48}, Rgb{214, 162, 84}, n);
            } else {
                // Veins: the noise folded through a sine gives the marble's streaks.
                double vein = 0.5 + 0.5 * std::sin((x + y) * 2 * M_PI / size * 2 + n * 9.0);
                // Cubing thins the bright streaks: a vein of 0.5 counts as 0.125. The weights add
                // up to 1, so the mix needs no clamp.
                c = Mix(Rgb{92, 56, 34}, Rgb{168, 118, 82}, 0.35 * n + 0.65 * std::pow(vein, 3));
            }
            // The stride counts bytes, so the row is found before the cast to four-byte pixels.
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            *px = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
        }
    cairo_surface_mark_dirty(canvas.surface);
}
