/*
 * Paints card backs with cairo onto a Canvas, either as small numbered tiles or as full-size backs
 * whose measures scale with the canvas width. A tile's canvas should have the size that
 * TileBackWidth and TileBackHeight give for the same number. DrawTileBack paints the margin and
 * frame, then leaves the inside to DrawTileMotif, which uses the same row of kTileStyles. Both
 * kinds start by filling the canvas, and they leave cairo settings such as antialiasing changed.
 */
#include "tools/deckgen/card_backs.h"

#include "tools/deckgen/suit_shapes.h"

#include <cmath>

namespace {

struct TileStyle {
    Rgb margin, frame, ground, motif;
};

// Numbers 2 to 8 are small 4 x 4 motifs; 1 and 9 are larger ones.
const TileStyle kTileStyles[10] = {
    {},
    {kWhite, {24, 52, 130}, {34, 72, 170}, {230, 236, 250}},   // 1: blue lattice
    {kWhite, {150, 20, 30}, {190, 30, 40}, {245, 200, 200}},   // 2: red checks
    {kWhite, {20, 70, 130}, {30, 95, 170}, {150, 190, 235}},   // 3: blue diagonals
    {kWhite, {20, 90, 50}, {30, 120, 70}, {190, 225, 200}},    // 4: green dots
    {kWhite, {90, 40, 110}, {120, 55, 145}, {220, 200, 235}},  // 5: purple diamonds
    {kWhite, {120, 70, 20}, {170, 105, 35}, {245, 220, 170}},  // 6: amber weave
    {kWhite, {30, 30, 40}, {50, 50, 64}, {170, 170, 185}},     // 7: slate checks
    {kWhite, {10, 100, 110}, {20, 135, 145}, {190, 235, 235}}, // 8: teal crosses
    {kWhite, {120, 20, 40}, {160, 28, 54}, {240, 190, 120}},   // 9: burgundy hearts
};

void Dot(Canvas& c, int x, int y, Rgb colour) {
    cairo_rectangle(c.cr, x, y, 1, 1);
    SetColour(c.cr, colour);
    cairo_fill(c.cr);
}

// Motif of the tile interior, drawn pixel by pixel so that it repeats seamlessly.
void DrawTileMotif(Canvas& c, int number, int x0, int y0, int w, int h) {
    // The number is used directly as the index, so it must lie in 1 to 9; row 0 is only an empty
    // filler.
    const TileStyle& st = kTileStyles[number];
    cairo_rectangle(c.cr, x0, y0, w, h);
    SetColour(c.cr, st.ground);
    cairo_fill(c.cr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool on = false;
            switch (number) {
            // Both sets of lines repeat every 10 pixels. In the 20 x 20 inside, x - y goes down to
            // -19, so adding 20 keeps it positive without moving the pattern.
            case 1: on = (x + y) % 10 == 0 || (x - y + 20) % 10 == 0; break;
            case 2: on = (x < 2) != (y < 2); break;
            case 3: on = (x + y) % 4 == 0; break;
            case 4: on = x == 1 && y == 1; break;
            // The centre lies between pixels: the four middle ones give 0.5 + 0.5 = 1 and are lit,
            // while (0, 1) gives 2 and is not.
            case 5: on = std::abs(x - 1.5) + std::abs(y - 1.5) <= 1.0; break;
            case 6: on = (y % 2 == 0) ? (x % 4 < 2) : (x % 4 >= 2); break;
            case 7: on = (x + y) % 2 == 0 && x % 2 == 0; break;
            case 8: on = x == 1 || y == 1; break;
            default: break;
            }
            if (on) Dot(c, x0 + x, y0 + y, st.motif);
        }
    if (number == 1) {   // a light dot in each lattice cell
        for (int y = 5; y < h; y += 10)
            for (int x = 0; x < w; x += 10) Dot(c, x0 + x, y0 + y, st.motif);
    }
    if (number == 9) {   // a small heart in the middle of each tile
        cairo_new_path(c.cr);
        AddSuitPath(c.cr, kHearts, x0 + w / 2.0, y0 + h / 2.0, 7.0);
        SetColour(c.cr, st.motif);
        cairo_fill(c.cr);
    }
}

}  // namespace

// Sizes include two border pixels on each side, so 8 leaves the 4 pixels of one small motif and 24
// leaves two lattice periods of 10.
int TileBackWidth(int number) { return number == 1 ? 24 : number == 9 ? 16 : 8; }
int TileBackHeight(int number) { return number == 1 ? 24 : number == 9 ? 15 : 8; }

void DrawTileBack(Canvas& c, int number) {
    const TileStyle& st = kTileStyles[number];
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    c.Fill(st.margin);
    cairo_rectangle(c.cr, 1, 1, c.width - 2, c.height - 2);
    SetColour(c.cr, st.frame);
    cairo_fill(c.cr);
    // The heart has curved edges and needs smoothing; the other motifs are whole pixels and must
    // stay sharp.
    cairo_set_antialias(c.cr, number == 9 ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    DrawTileMotif(c, number, 2, 2, c.width - 4, c.height - 4);
}

void DrawFullBack(Canvas& c, int design) {
    static const Rgb grounds[kFullBackDesigns] = {{34, 72, 170}, {176, 28, 44}, {30, 112, 66}, {70, 50, 110}};
    cairo_t* cr = c.cr;
    const double w = c.width, h = c.height, s = w / 73.0;
    // Designs count from 1 and wrap round after the last; a value below 1 would give a negative
    // index.
    Rgb ground = grounds[(design - 1) % kFullBackDesigns];
    Rgb light = Mix(ground, kWhite, 0.72);
    c.Fill(kWhite);
    const double m = 5.0 * s;
    cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
    SetColour(cr, ground);
    cairo_fill(cr);

    // A diagonal lattice with small rosettes, clipped to the field.
    cairo_save(cr);
    cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
    cairo_clip(cr);
    SetColour(cr, Mix(ground, kWhite, 0.35));
    cairo_set_line_width(cr, 0.8 * s);
    const double step = 8.0 * s;
    // Each line moves h sideways on its way down, so the starts run from -h to w + h; starting
    // only between 0 and w would leave the lower corners without part of the lattice.
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - h, h);
    }
    cairo_stroke(cr);
    // Every other row starts half a step further right, which staggers the rosettes.
    for (double y = m; y < h; y += step)
        for (double x = m + (std::fmod((y - m) / step, 2.0) < 1 ? 0 : step / 2); x < w; x += step) {
            cairo_new_path(cr);
            cairo_arc(cr, x + step / 2, y + step / 2, 1.1 * s, 0, 2 * M_PI);
            SetColour(cr, light);
            cairo_fill(cr);
        }
    cairo_restore(cr);

    // Double frame and a central medallion with the four suits.
    cairo_set_line_width(cr, 1.0 * s);
    SetColour(cr, light);
    cairo_rectangle(cr, m + 2.5 * s, m + 2.5 * s, w - 2 * m - 5 * s, h - 2 * m - 5 * s);
    cairo_stroke(cr);
    const double cx = w / 2, cy = h / 2, rx = 17.0 * s, ry = 23.0 * s;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Scaling turns the unit circle into an ellipse. The path survives the restore, and undoing
    // the scale before the stroke keeps the outline evenly thick.
    cairo_restore(cr);
    SetColour(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColour(cr, Mix(ground, kBlack, 0.2));
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);
    const double offs[4][2] = {{0, -10}, {9, 0}, {0, 10}, {-9, 0}};
    const int order[4] = {kSpades, kHearts, kClubs, kDiamonds};
    // At a width of 73, the spade sits 10 pixels above the centre and the heart 9 to its right.
    for (int i = 0; i < 4; ++i) FillSuit(cr, order[i], cx + offs[i][0] * s, cy + offs[i][1] * s, 9.0 * s);
}
