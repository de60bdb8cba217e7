/*
 * Draws the picture of one toolbar command at any button size. DrawToolbarIcon paints the
 * background, fits a 16 x 16 box into the canvas and hands a Pen to DrawCommand, which builds the
 * picture from small shape helpers. The helpers leave or paint a path on the shared cairo context,
 * and colours go through the Pen, which turns them all black for tinted commands. Shapes are
 * opaque and painted back to front, so the order of calls within a command decides what stays
 * visible.
 */
#include "tools/deckgen/toolbar_icons.h"

#include "tools/deckgen/suit_shapes.h"
#include "tools/deckgen/text_glyphs.h"

#include <algorithm>
#include <cmath>

namespace {

// Pictures are drawn in a 16 x 16 box scaled to the canvas.
constexpr double kBox = 16.0;

constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kFolder{236, 196, 70};
constexpr Rgb kBlue{30, 80, 180};
constexpr Rgb kGreen{30, 140, 60};
constexpr Rgb kRedMark{200, 30, 30};
// Like the other colours here it must differ from kToolbarTransparent (192, 192, 192), or the
// toolbars would punch holes in the picture.
constexpr Rgb kGrey{96, 96, 96};

// Commands whose picture the tablet bar recolours: black glyphs only.
bool IsTinted(int command) {
    // Some commands share a picture with one that is not listed: 1004 with 1058, 1011 with 1059,
    // 1053 with 1055. Those pictures use black alone, so both come out the same.
    switch (command) {
    case 1001: case 1004: case 1008: case 1009: case 1010: case 1011: case 1012: case 1013: case 1016:
    case 1028: case 1029: case 1032: case 1033: case 1034: case 1053: case 1054:
        return true;
    default:
        return command >= 1040 && command <= 1049;
    }
}

// Borrows the context and paints whatever path is current. Fill and Stroke use the path up, so the
// next shape starts afresh. With mono set even white turns black, so a light detail on a dark
// shape would disappear in a tinted picture.
struct Pen {
    cairo_t* cr;
    bool mono;
    void Colour(Rgb c) const { SetColour(cr, mono ? kBlack : c); }
    void Fill(Rgb c) const { Colour(c); cairo_fill(cr); }
    void Stroke(Rgb c, double w) const { Colour(c); cairo_set_line_width(cr, w); cairo_stroke(cr); }
    void FillOutlined(Rgb c) const {
        // A black outline around a black shape would only make it fatter, so it is left out.
        if (mono) { Fill(kBlack); return; }
        Colour(c);
        // Keeps the path, because the outline below strokes the same one.
        cairo_fill_preserve(cr);
        Stroke(kBlack, 1.0);
    }
};

// Starts a new path, which drops a shape not yet painted: fill or stroke each one before calling
// this again.
void Rect(cairo_t* cr, double x, double y, double w, double h) { cairo_new_path(cr); cairo_rectangle(cr, x, y, w, h); }

// Points right with its tip at x + w, or left with its tip at x; the tip is halfway down. It only
// sets the path, so the caller paints it.
void Triangle(cairo_t* cr, double x, double y, double w, double h, bool right) {
    cairo_new_path(cr);
    if (right) { cairo_move_to(cr, x, y); cairo_line_to(cr, x + w, y + h / 2); cairo_line_to(cr, x, y + h); }
    else { cairo_move_to(cr, x + w, y); cairo_line_to(cr, x, y + h / 2); cairo_line_to(cr, x + w, y + h); }
    cairo_close_path(cr);
}

// Navigation: optional bar, one or two triangles, in a direction.
void Navigation(const Pen& p, bool right, int triangles, bool bar, Rgb c) {
    // The bar stands on the side the triangles point to. Pointing left, it takes 2 to 4 and two
    // triangles reach 14; pointing right, the triangles end at 12 and the bar takes 12 to 14.
    double x = 2;
    if (bar && !right) { Rect(p.cr, x, 4, 2, 8); p.Fill(c); x += 2; }
    for (int i = 0; i < triangles; ++i) {
        Triangle(p.cr, x, 4, 5, 8, right);
        p.Fill(c);
        x += 5;
    }
    if (bar && right) { Rect(p.cr, x, 4, 2, 8); p.Fill(c); }
}

// A sheet with its top right corner cut off by 3 units.
void Page(const Pen& p, double x, double y, double w, double h) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, x, y);
    cairo_line_to(p.cr, x + w - 3, y);
    cairo_line_to(p.cr, x + w, y + 3);
    cairo_line_to(p.cr, x + w, y + h);
    cairo_line_to(p.cr, x, y + h);
    cairo_close_path(p.cr);
    p.FillOutlined(kPaper);
}

void Folder(const Pen& p) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 1.5, 4.5);
    cairo_line_to(p.cr, 5.5, 4.5);
    cairo_line_to(p.cr, 6.5, 5.5);
    cairo_line_to(p.cr, 13.5, 5.5);
    cairo_line_to(p.cr, 13.5, 13.5);
    cairo_line_to(p.cr, 1.5, 13.5);
    cairo_close_path(p.cr);
    p.FillOutlined(kFolder);
}

void Cross(const Pen& p, double x, double y, double s, Rgb c) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, x, y);
    cairo_line_to(p.cr, x + s, y + s);
    cairo_move_to(p.cr, x + s, y);
    cairo_line_to(p.cr, x, y + s);
    p.Stroke(c, 2.0);
}

// Two bars, 2 units thick, crossing in the middle: with s = 6 the level one runs from y + 2 to y +
// 4.
void Plus(const Pen& p, double x, double y, double s, Rgb c) {
    Rect(p.cr, x, y + s / 2 - 1, s, 2);
    p.Fill(c);
    Rect(p.cr, x + s / 2 - 1, y, 2, s);
    p.Fill(c);
}

void CircleArrow(const Pen& p, Rgb c) {
    cairo_new_path(p.cr);
    // Angles grow clockwise because y points down. The arc covers 1.7 pi, or 306 degrees, leaving
    // its gap at the lower left.
    cairo_arc(p.cr, 8, 8.5, 5, M_PI * 0.9, M_PI * 2.6);
    p.Stroke(c, 2.0);
    Triangle(p.cr, 0.5, 5.5, 6, 5, false);
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 0.5, 8);
    cairo_line_to(p.cr, 3.0, 4.0);
    cairo_line_to(p.cr, 6.0, 8);
    cairo_close_path(p.cr);
    p.Fill(c);
}

void Letter(const Pen& p, const char* text, Rgb c, double size = 11) {
    GlyphStyle style;
    style.family = "DejaVu Sans";
    style.pixelSize = size;
    p.Colour(c);
    // The top of the ink goes where a centred capital would begin: caps 9 high start at 3.5.
    // DrawGlyphs uses the current source, so the colour is set first, and its limit of 14 leaves a
    // unit free on either side.
    double h = CapHeight(style);
    DrawGlyphs(p.cr, text, style, 8, (16 - h) / 2, 14);
}

// Covers 8 x 11 units with its outline: the half-unit offsets make the 1-unit stroke fill whole
// units. The pip sits at the card's centre, (x + 4, y + 5.5).
void Card(const Pen& p, double x, double y, int suit) {
    Rect(p.cr, x + 0.5, y + 0.5, 7, 10);
    // FillOutlined would give a solid black card here, and FillSuit takes the context without the
    // Pen, so it would ignore mono.
    if (p.mono) {   // a black glyph: the card's outline and its pip
        p.Stroke(kBlack, 1.0);
        cairo_new_path(p.cr);
        AddSuitPath(p.cr, suit, x + 4, y + 5.5, 5);
        p.Fill(kBlack);
        return;
    }
    p.FillOutlined(kPaper);
    FillSuit(p.cr, suit, x + 4, y + 5.5, 5);
}

void Gear(const Pen& p, Rgb c) {
    cairo_new_path(p.cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen points, 22.5 degrees apart, alternate between radius 7 and 5, which makes eight
        // teeth.
        double r = (i % 2 == 0) ? 7.0 : 5.0, a = i * M_PI / 8;
        double x = 8 + r * std::cos(a), y = 8 + r * std::sin(a);
        i == 0 ? cairo_move_to(p.cr, x, y) : cairo_line_to(p.cr, x, y);
    }
    cairo_close_path(p.cr);
    cairo_new_sub_path(p.cr);
    // The hole runs against the direction of the teeth, so cairo's default winding rule leaves it
    // empty. The new sub-path above prevents a line joining it to the rim.
    cairo_arc_negative(p.cr, 8, 8, 2.2, 2 * M_PI, 0);
    p.FillOutlined(c);
}

void Eye(const Pen& p) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 1, 8);
    // The control points lie 5 units off the middle, but the curve reaches only three quarters of
    // that: the lids peak at 4.25 and 11.75, leaving room for the iris of radius 2.5.
    cairo_curve_to(p.cr, 4, 3, 12, 3, 15, 8);
    cairo_curve_to(p.cr, 12, 13, 4, 13, 1, 8);
    cairo_close_path(p.cr);
    p.FillOutlined(kPaper);
    cairo_new_path(p.cr);
    cairo_arc(p.cr, 8, 8, 2.5, 0, 2 * M_PI);
    p.Fill(kBlue);
}

void Monitor(const Pen& p) {
    Rect(p.cr, 1.5, 2.5, 13, 9);
    p.FillOutlined({120, 170, 230});
    // The foot starts at 12, just where the outline of the screen ends.
    Rect(p.cr, 5, 12, 6, 2);
    p.Fill(kGrey);
}

void Grid(const Pen& p) {
    Rect(p.cr, 1.5, 2.5, 13, 11);
    p.FillOutlined(kPaper);
    cairo_new_path(p.cr);
    for (double y : {6.0, 9.5}) { cairo_move_to(p.cr, 1.5, y); cairo_line_to(p.cr, 14.5, y); }
    cairo_move_to(p.cr, 8, 2.5);
    cairo_line_to(p.cr, 8, 13.5);
    p.Stroke(kBlack, 1.0);
}

// Coordinates are in the 16 x 16 box. A command without a case paints nothing and leaves the plain
// background.
void DrawCommand(const Pen& p, int command) {
    cairo_t* cr = p.cr;
    switch (command) {
    case 1000: Page(p, 3, 1, 10, 14); Plus(p, 9, 9, 6, kGreen); break;
    case 1001: Folder(p); Triangle(cr, 8, 1, 6, 4, true); p.Fill(kGreen); break;
    case 1002:
    case 1056:
        Rect(cr, 1.5, 1.5, 13, 13); p.FillOutlined(kBlue);
        Rect(cr, 4, 2, 8, 5); p.Fill(kPaper);
        Rect(cr, 4, 10, 8, 4); p.Fill({40, 40, 40});
        break;
    case 1003: Folder(p); Cross(p, 8, 8, 6, kRedMark); break;
    case 1004:
    case 1058:
        for (double x : {4.5, 11.5}) { cairo_new_path(cr); cairo_arc(cr, x, 12, 2.3, 0, 2 * M_PI); p.Stroke(kBlack, 1.3); }
        cairo_new_path(cr);
        cairo_move_to(cr, 5.5, 10); cairo_line_to(cr, 11, 1);
        cairo_move_to(cr, 10.5, 10); cairo_line_to(cr, 5, 1);
        p.Stroke(kBlack, 1.4);
        break;
    case 1005: Page(p, 1, 1, 9, 11); Page(p, 6, 4, 9, 11); break;
    case 1006:
        Rect(cr, 2.5, 2.5, 11, 12); p.FillOutlined({170, 120, 60});
        Rect(cr, 5, 1, 6, 3); p.Fill(kGrey);
        Page(p, 6, 6, 8, 9);
        break;
    case 1007: Page(p, 2, 1, 9, 13); Triangle(cr, 10, 5, 5, 7, false); p.Fill(kGreen); break;
    case 1008: CircleArrow(p, kBlack); break;
    case 1009: Rect(cr, 2, 6, 12, 5); p.Fill(kBlack); Cross(p, 5, 1, 6, kBlack); break;
    case 1010:
        Card(p, 1, 3, kHearts);
        cairo_new_path(cr); cairo_move_to(cr, 14, 2); cairo_line_to(cr, 7, 13); p.Stroke(kBlack, 2.2);
        break;
    case 1011:
    case 1059: Letter(p, "T", kBlack, 13); break;
    case 1012:
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 1); cairo_line_to(cr, 12, 1); cairo_line_to(cr, 12, 15); cairo_line_to(cr, 8, 11);
        cairo_line_to(cr, 4, 15); cairo_close_path(cr);
        p.Fill(kBlack);
        break;
    case 1013: Letter(p, "C", kBlack, 13); break;
    case 1014: Letter(p, "T", kBlue, 13); break;
    case 1015: Letter(p, "M", kGreen, 12); break;
    case 1016: Letter(p, "×2", kBlack, 10); break;
    case 1017: Card(p, 1, 4, kSpades); CircleArrow(p, kGreen); break;
    case 1018: Card(p, 0, 4, kClubs); Card(p, 7, 2, kDiamonds); break;
    case 1019: Page(p, 2, 1, 12, 14); Letter(p, "=", kBlack, 10); break;
    case 1020: Grid(p); break;
    case 1021:
        // All three bars end at y = 14, where the base line starts: 9 + 5, 4 + 10 and 6 + 8.
        Rect(cr, 2, 9, 3, 5); p.Fill(kBlue);
        Rect(cr, 6.5, 4, 3, 10); p.Fill(kRedMark);
        Rect(cr, 11, 6, 3, 8); p.Fill(kGreen);
        Rect(cr, 1, 14, 14, 1); p.Fill(kBlack);
        break;
    case 1022: CircleArrow(p, kGreen); break;
    case 1023: Monitor(p); CircleArrow(p, kGreen); break;
    case 1025: Rect(cr, 3, 3, 10, 10); p.FillOutlined(kRedMark); break;
    case 1026: Gear(p, kGrey); break;
    case 1027:
    case 1057:
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            // The half step turns the octagon so that it has flat sides at the top, bottom, left
            // and right instead of corners.
            double a = (i + 0.5) * M_PI / 4;
            double x = 8 + 7 * std::cos(a), y = 8 + 7 * std::sin(a);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        p.FillOutlined(kRedMark);
        Rect(cr, 4, 7, 8, 2); p.Fill(kPaper);
        break;
    case 1028: Navigation(p, false, 2, true, kBlack); break;
    case 1029: Navigation(p, true, 2, true, kBlack); break;
    case 1031: Rect(cr, 4, 3, 3, 10); p.Fill(kBlue); Rect(cr, 9, 3, 3, 10); p.Fill(kBlue); break;
    case 1032: Navigation(p, true, 1, true, kBlack); break;
    case 1033: Triangle(cr, 4, 3, 9, 10, true); p.Fill(kBlack); break;
    case 1034: Navigation(p, true, 2, false, kBlack); break;
    case 1035:
    case 1060: Monitor(p); break;
    case 1036: Eye(p); break;
    // The blue cell runs from the inner edge of the outline at (2, 3) to the crossing of the grid
    // lines at (8, 6).
    case 1037: Grid(p); Rect(cr, 2, 3, 6, 3); p.Fill(kBlue); break;
    case 1038: Eye(p); Rect(cr, 1, 13, 14, 2); p.Fill(kBlue); break;
    case 1039:
        cairo_new_path(cr);
        cairo_move_to(cr, 1.5, 2.5); cairo_line_to(cr, 14.5, 2.5); cairo_line_to(cr, 14.5, 10.5);
        cairo_line_to(cr, 7, 10.5); cairo_line_to(cr, 3.5, 14); cairo_line_to(cr, 4, 10.5); cairo_line_to(cr, 1.5, 10.5);
        cairo_close_path(cr);
        p.FillOutlined(kPaper);
        Rect(cr, 4, 5, 8, 1); p.Fill(kBlack);
        Rect(cr, 4, 7.5, 6, 1); p.Fill(kBlack);
        break;
    case 1040: Navigation(p, false, 1, true, kBlack); break;
    case 1041: Triangle(cr, 4, 3, 8, 10, false); p.Fill(kBlack); break;
    case 1042: Triangle(cr, 4, 3, 8, 10, true); p.Fill(kBlack); break;
    case 1043: Navigation(p, true, 1, true, kBlack); break;
    case 1044: Navigation(p, false, 2, true, kBlack); break;
    case 1045: Navigation(p, false, 2, false, kBlack); break;
    case 1046: Triangle(cr, 5, 4, 6, 8, false); p.Fill(kBlack); break;
    case 1047: Triangle(cr, 5, 4, 6, 8, true); p.Fill(kBlack); break;
    case 1048: Navigation(p, true, 2, false, kBlack); break;
    case 1049: Navigation(p, true, 2, true, kBlack); break;
    case 1050: Card(p, 1, 4, kHearts); Card(p, 8, 2, kClubs); break;
    case 1051:
        Rect(cr, 7, 2, 2, 11); p.Fill(kGrey);
        Rect(cr, 1, 4, 14, 1.5); p.Fill(kGrey);
        Rect(cr, 4, 13, 8, 2); p.Fill(kGrey);
        // From 0 to pi is the lower half, as y points down; the fill closes it with a straight
        // top, which makes a bowl.
        cairo_new_path(cr); cairo_arc(cr, 3, 8, 2.5, 0, M_PI); p.Fill(kBlue);
        cairo_new_path(cr); cairo_arc(cr, 13, 9, 2.5, 0, M_PI); p.Fill(kRedMark);
        break;
    case 1052:
        Rect(cr, 2.5, 1.5, 11, 13); p.FillOutlined(kRedMark);
        Rect(cr, 4, 3, 1, 10); p.Fill(kFolder);
        Letter(p, "§", kPaper, 9);
        break;
    case 1053:
    case 1055: Letter(p, "?", kBlack, 13); break;
    case 1054:
        for (double y : {3.0, 7.0, 11.0}) { Rect(cr, 2, y, 12, 2); p.Fill(kBlack); }
        break;
    default: break;   // 1024 and 1030 hold no button picture
    }
}

}  // namespace

// The index must be 0 to 3 and means the same size in ToolbarIconHeight, so both tables have to
// change together.
int ToolbarIconWidth(int sizeIndex) {
    static const int w[4] = {16, 32, 38, 48};
    return w[sizeIndex];
}
int ToolbarIconHeight(int sizeIndex) {
    static const int h[4] = {16, 32, 37, 45};
    return h[sizeIndex];
}

void DrawToolbarIcon(Canvas& canvas, int command) {
    // Covers the whole canvas, since the box may leave margins and some commands draw nothing.
    canvas.Fill(kToolbarTransparent);
    cairo_t* cr = canvas.cr;
    cairo_save(cr);
    // Exact colours: the toolbars replace the grey and the tablet bar the black.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    // Text takes its antialiasing from the font options, not from the setting above. Cairo copies
    // them, so they can be destroyed at once.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // The shorter side sets the scale and the rest is split evenly: 48 x 45 gives 45 / 16 = 2.8125
    // and a margin of 1.5 pixels left and right.
    double scale = std::min(canvas.width, canvas.height) / kBox;
    cairo_translate(cr, (canvas.width - kBox * scale) / 2, (canvas.height - kBox * scale) / 2);
    cairo_scale(cr, scale, scale);
    DrawCommand(Pen{cr, IsTinted(command)}, command);
    cairo_restore(cr);
}
