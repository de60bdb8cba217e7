/*
 * Holds a drawing in memory and turns it into uncompressed BMP files. The writers read the surface
 * back pixel by pixel with the colour unpremultiplied or the alpha alone. The 24-bit writer stores
 * colours directly, while the palettised one counts them, picks a palette, maps each pixel to its
 * nearest entry and passes the indices to WriteIndexed, which the mask writer also uses. Header
 * sizes and row lengths both come from RowBytes, so the two must stay in step.
 */
#include "tools/deckgen/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

Canvas::Canvas(int w, int h) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The flush brings pending cairo drawing into memory before it is read. A pixel is a native 32-bit
// word with alpha in the top byte and premultiplied colours below. The stride is in bytes, and x
// and y must lie inside the surface, as nothing checks them.
static std::uint32_t RawPixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

Rgb Canvas::PixelAt(int x, int y) const {
    std::uint32_t p = RawPixel(surface, x, y);
    unsigned a = p >> 24;
    // Zero alpha holds no colour and would divide by zero below. Otherwise the division rounds to
    // nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128 = 128.
    if (a == 0) return {0, 0, 0};
    auto un = [a](unsigned v) { return static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a)); };
    return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF)};
}

double Canvas::AlphaAt(int x, int y) const { return (RawPixel(surface, x, y) >> 24) / 255.0; }

void Canvas::Fill(Rgb colour) {
    // Save and restore give the caller back its operator and colour after the fill.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColour(cr, colour);
    cairo_paint(cr);
    cairo_restore(cr);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

namespace {

// f is null when the file cannot be opened, so callers test it before writing. Numbers go out low
// byte first: 0x12345678 becomes 78 56 34 12.
struct FileWriter {
    std::FILE* f;
    explicit FileWriter(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~FileWriter() { if (f) std::fclose(f); }
    void U8(unsigned v) { std::fputc(static_cast<int>(v & 0xFF), f); }
    void U16(unsigned v) { U8(v); U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
};

// Rounds a row up to whole 32-bit words. At 51 pixels and 24 bits, 1224 bits become 39 words or
// 156 bytes, 3 more than the 153 of pixel data.
int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

void WriteHeaders(FileWriter& w, int width, int height, int bits, int colours) {
    std::uint32_t imageSize = static_cast<std::uint32_t>(RowBytes(width, bits) * height);
    // Pixel data starts after both headers and 4 bytes per palette entry: 54 for 24 bits, 118 for
    // 4 bits. The palette written must therefore have exactly this many entries.
    std::uint32_t offset = 14 + 40 + 4 * colours;
    w.U8('B'); w.U8('M');
    w.U32(offset + imageSize); w.U32(0); w.U32(offset);
    w.U32(40); w.U32(static_cast<std::uint32_t>(width)); w.U32(static_cast<std::uint32_t>(height));
    w.U16(1); w.U16(bits); w.U32(0); w.U32(imageSize);
    w.U32(3780); w.U32(3780); w.U32(static_cast<std::uint32_t>(colours)); w.U32(0);
}

// Colours are compared with weights close to the eye's sensitivity.
long Distance(Rgb a, Rgb b) {
    long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int Nearest(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0;
    long bestD = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long d = Distance(palette[i], c);
        // The strict comparison lets the earlier entry win a tie, which favours kept colours
        // because they stand first in the palette.
        if (bestD < 0 || d < bestD) { bestD = d; best = static_cast<int>(i); }
    }
    return best;
}

struct Weighted { Rgb c; long n; };

// Median cut: split the box with the widest channel at its weighted median.
std::vector<Rgb> MedianCut(std::vector<Weighted> colours, int boxes) {
    std::vector<std::vector<Weighted>> parts{std::move(colours)};
    while (static_cast<int>(parts.size()) < boxes) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                for (auto& w : parts[i]) {
                    int v = ch == 0 ? w.c.r : ch == 1 ? w.c.g : w.c.b;
                    lo = std::min(lo, v); hi = std::max(hi, v);
                }
                if (hi - lo > pickRange) { pickRange = hi - lo; pick = static_cast<int>(i); pickChannel = ch; }
            }
        }
        // No box has two differing colours left to split, so the result can hold fewer colours
        // than asked for.
        if (pick < 0) break;
        auto& part = parts[pick];
        auto key = [pickChannel](const Weighted& w) { return pickChannel == 0 ? w.c.r : pickChannel == 1 ? w.c.g : w.c.b; };
        std::sort(part.begin(), part.end(), [&](const Weighted& a, const Weighted& b) { return key(a) < key(b); });
        long total = 0;
        for (auto& w : part) total += w.n;
        long run = 0;
        size_t cut = 1;
        // Stopping one short of the end leaves at least one colour in each half. Counts 1, 1, 6
        // cut after the second colour, and counts 5, 1, 2 after the first, where 5 is already over
        // half of 8.
        for (size_t i = 0; i + 1 < part.size(); ++i) {
            run += part[i].n;
            cut = i + 1;
            if (run * 2 >= total) break;
        }
        std::vector<Weighted> upper(part.begin() + static_cast<long>(cut), part.end());
        // The upper half is copied out before this shrinks the box, and the push comes last
        // because it may move the boxes in memory and leave part dangling.
        part.resize(cut);
        parts.push_back(std::move(upper));
    }
    std::vector<Rgb> out;
    for (auto& part : parts) {
        double r = 0, g = 0, b = 0, n = 0;
        for (auto& w : part) { r += w.c.r * w.n; g += w.c.g * w.n; b += w.c.b * w.n; n += w.n; }
        if (n > 0) out.push_back({static_cast<std::uint8_t>(std::lround(r / n)), static_cast<std::uint8_t>(std::lround(g / n)),
                                  static_cast<std::uint8_t>(std::lround(b / n))});
    }
    return out;
}

// Pixels come out row by row from the top, the order in which WriteIndexed looks up y * width + x.
std::vector<Rgb> CanvasPixels(const Canvas& canvas) {
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(canvas.width * canvas.height));
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) pixels.push_back(canvas.PixelAt(x, y));
    return pixels;
}

}  // namespace

std::vector<Rgb> ChoosePalette(const std::vector<Rgb>& pixels, int maxColours, const std::vector<Rgb>& keep) {
    std::map<std::uint32_t, long> counts;
    for (Rgb c : pixels) counts[(c.r << 16) | (c.g << 8) | c.b]++;
    std::vector<Weighted> colours;
    for (auto& [key, n] : counts)
        colours.push_back({{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)}, n});
    std::vector<Rgb> palette = keep;
    // When everything fits, the colours are used exactly as they are, with the kept ones first and
    // not repeated.
    if (static_cast<int>(colours.size() + keep.size()) <= maxColours) {
        for (auto& w : colours) {
            bool known = false;
            for (Rgb k : keep) known |= (k.r == w.c.r && k.g == w.c.g && k.b == w.c.b);
            if (!known) palette.push_back(w.c);
        }
        return palette;
    }
    int free = maxColours - static_cast<int>(keep.size());
    std::vector<Rgb> moving = MedianCut(colours, free);
    // A few rounds of k-means; the kept colours stay where they are.
    for (int round = 0; round < 10; ++round) {
        std::vector<Rgb> all = keep;
        // Kept colours come first, so moving[m] has its sums at keep.size() + m. They compete for
        // pixels too, which stops colours they already serve from pulling the others. A moving
        // colour that wins no pixels stays where it is.
        all.insert(all.end(), moving.begin(), moving.end());
        std::vector<std::array<double, 4>> sums(all.size(), {0, 0, 0, 0});
        for (auto& w : colours) {
            int i = Nearest(all, w.c);
            sums[static_cast<size_t>(i)][0] += w.c.r * w.n;
            sums[static_cast<size_t>(i)][1] += w.c.g * w.n;
            sums[static_cast<size_t>(i)][2] += w.c.b * w.n;
            sums[static_cast<size_t>(i)][3] += w.n;
        }
        for (size_t m = 0; m < moving.size(); ++m) {
            auto& s = sums[keep.size() + m];
            if (s[3] > 0)
                moving[m] = {static_cast<std::uint8_t>(std::lround(s[0] / s[3])), static_cast<std::uint8_t>(std::lround(s[1] / s[3])),
                             static_cast<std::uint8_t>(std::lround(s[2] / s[3]))};
        }
    }
    palette.insert(palette.end(), moving.begin(), moving.end());
    return palette;
}

bool WriteBmp24(const std::string& path, const Canvas& canvas) {
    FileWriter w(path);
    if (!w.f) return false;
    WriteHeaders(w, canvas.width, canvas.height, 24, 0);
    int pad = RowBytes(canvas.width, 24) - canvas.width * 3;
    for (int y = canvas.height - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width; ++x) {
            Rgb c = canvas.PixelAt(x, y);
            w.U8(c.b); w.U8(c.g); w.U8(c.r);
        }
        for (int i = 0; i < pad; ++i) w.U8(0);
    }
    return std::ferror(w.f) == 0;
}

static bool WriteIndexed(const std::string& path, int width, int height, int bits, std::vector<Rgb> palette,
                         const std::vector<int>& indices) {
    FileWriter w(path);
    if (!w.f) return false;
    int colours = 1 << bits;
    // Fills the palette up with black to the full 2^bits entries, the count from which the
    // header's data offset is worked out.
    palette.resize(static_cast<size_t>(colours), Rgb{0, 0, 0});
    WriteHeaders(w, width, height, bits, colours);
    for (Rgb c : palette) { w.U8(c.b); w.U8(c.g); w.U8(c.r); w.U8(0); }
    int rowBytes = RowBytes(width, bits);
    std::vector<std::uint8_t> row(static_cast<size_t>(rowBytes));
    for (int y = height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            unsigned v = static_cast<unsigned>(indices[static_cast<size_t>(y * width + x)]);
            int bit = x * bits;
            // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 0 shifts by 4
            // and x = 1 by 0; at 1 bit, x = 10 lands in byte 1 with shift 5. An index must be
            // below 2^bits or it would spill into its neighbour.
            int shift = 8 - bits - (bit % 8);
            row[static_cast<size_t>(bit / 8)] |= static_cast<std::uint8_t>(v << shift);
        }
        std::fwrite(row.data(), 1, row.size(), w.f);
    }
    return std::ferror(w.f) == 0;
}

bool WriteBmpPalettised(const std::string& path, const Canvas& canvas, int bits, const std::vector<Rgb>& keep) {
    std::vector<Rgb> pixels = CanvasPixels(canvas);
    std::vector<Rgb> palette = ChoosePalette(pixels, 1 << bits, keep);
    std::vector<int> indices;
    indices.reserve(pixels.size());
    std::map<std::uint32_t, int> memo;
    for (Rgb c : pixels) {
        std::uint32_t key = (c.r << 16) | (c.g << 8) | c.b;
        auto it = memo.find(key);
        // The palette search runs once per distinct colour; repeats come from the memo.
        if (it == memo.end()) it = memo.emplace(key, Nearest(palette, c)).first;
        indices.push_back(it->second);
    }
    return WriteIndexed(path, canvas.width, canvas.height, bits, palette, indices);
}

bool WriteBmpMask(const std::string& path, const Canvas& canvas, bool blackWhereOpaque) {
    std::vector<int> indices;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            bool opaque = canvas.AlphaAt(x, y) >= 0.5;
            // Index 0 is black and 1 white. A pixel is black when its opacity matches the flag, so
            // an uncovered pixel is black only if the flag is false.
            indices.push_back(opaque == blackWhereOpaque ? 0 : 1);
        }
    return WriteIndexed(path, canvas.width, canvas.height, 1, {{0, 0, 0}, {255, 255, 255}}, indices);
}
