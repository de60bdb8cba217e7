/*
 * Draws a framed court card picture into a given box. DrawCourtFigure scales a local box of 41 x
 * 87 to the target, paints the same half figure twice, the second time turned by half a turn, and
 * then lays the dividing line and the frame over both. HalfFigure picks the colours once as a
 * Costume and paints from back to front: hair, robe, face, headgear, the held object and the suit
 * symbol. Later shapes hide the raw edges of earlier ones, so the order of the calls is part of
 * the drawing.
 */
#include "tools/deckgen/court_figures.h"

#include "tools/deckgen/card_faces.h"
#include "tools/deckgen/raster.h"
#include "tools/deckgen/suit_shapes.h"

#include <cmath>

namespace {

// The half figure is drawn in a local box 41 wide and 43.5 high (the 73 x 99
// card's half frame); the caller scales it to the face.
constexpr double kHalfWidth = 41.0;
// Robes and panels run to kHalfHeight + 1, past the clip set in DrawCourtFigure, so that their
// bottom outline is cut away at the dividing line.
constexpr double kHalfHeight = 43.5;
constexpr double kMidX = kHalfWidth / 2;

constexpr Rgb kCream{255, 249, 232};
constexpr Rgb kSkin{247, 212, 178};
constexpr Rgb kGold{236, 186, 46};
constexpr Rgb kGoldDark{160, 110, 20};
constexpr Rgb kRobeRed{196, 34, 46};
constexpr Rgb kRobeBlue{40, 74, 166};
constexpr Rgb kRobeGreen{34, 118, 70};
constexpr Rgb kRobeSlate{58, 58, 88};
constexpr Rgb kSilver{196, 198, 208};
constexpr Rgb kLeafGreen{40, 120, 60};

// The accent is read just for the jack's sleeves and cap; the king's and queen's trimmings use
// fixed colours.
struct Costume {
    Rgb robe, panel, accent, hair;
};

Costume CostumeFor(int suit, int rank) {
    static const Rgb robes[4] = {kRobeGreen, kRobeBlue, kRobeRed, kRobeSlate};
    static const Rgb panels[4] = {kRobeRed, kRobeRed, kGold, kRobeRed};
    static const Rgb accents[4] = {kGold, kGold, kRobeBlue, kGold};
    Costume c{robes[suit], panels[suit], accents[suit], {110, 70, 40}};
    if (rank == kQueen) {
        // The queen wears the panel colour as her gown, so the three courts of a suit differ.
        c = {panels[suit] == kGold ? kRobeBlue : panels[suit], robes[suit], kGold, {226, 180, 84}};
        if (suit == kClubs || suit == kSpades) c.hair = {86, 52, 30};
    } else if (rank == kKing) {
        c.hair = (suit == kHearts || suit == kClubs) ? Rgb{160, 160, 170} : Rgb{104, 66, 38};
    } else {
        c.hair = (suit == kDiamonds || suit == kSpades) ? Rgb{48, 36, 32} : Rgb{150, 96, 44};
    }
    return c;
}

// Fills and outlines the current path. The preserving fill keeps the path for the stroke, which
// then uses it up, so the next shape starts with an empty path. Stroking last leaves the line at
// its full width.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds an ellipse to the current path without painting it. A unit circle is stretched by the two
// radii, and the scale is undone before the caller strokes, or the outline would be stretched too.
// The path itself outlives cairo_restore. The new sub-path avoids a line from an earlier point.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Builds the outline of the upper body and leaves the painting to the caller. The shape is
// symmetrical about 20.5; inset moves the outer edges inwards while the neck points at 14 and 27
// stay, so the king with 0 is broadest and the jack with 2 narrowest.
void Shoulders(cairo_t* cr, double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5 + inset, kHalfHeight + 1);
    cairo_line_to(cr, 0.5 + inset, 37);
    cairo_curve_to(cr, 1.5 + inset, 31.5, 6.5, 28.8, 14, 27.6);
    cairo_line_to(cr, 27, 27.6);
    cairo_curve_to(cr, 34.5, 28.8, 39.5 - inset, 31.5, 40.5 - inset, 37);
    cairo_line_to(cr, 40.5 - inset, kHalfHeight + 1);
    cairo_close_path(cr);
}

void Buttons(cairo_t* cr) {
    for (double y : {31.5, 35.5, 39.5}) {
        cairo_new_path(cr);
        cairo_arc(cr, kMidX, y, 1.1, 0, 2 * M_PI);
        FillStroke(cr, kGold, kGoldDark, 0.4);
    }
}

// Puts four spots at the middles of four equal parts of the line, so none is centred on an end:
// from 13 to 28 they fall at 14.875, 18.625, 22.375 and 26.125.
void Ermine(cairo_t* cr, double x0, double y0, double x1, double y1) {
    SetColour(cr, kInk);
    const int spots = 4;
    for (int i = 0; i < spots; ++i) {
        double t = (i + 0.5) / spots, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 0.9);
        cairo_line_to(cr, x + 0.6, y + 0.8);
        cairo_line_to(cr, x - 0.6, y + 0.8);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The king: a robe with a front panel under a mantle edged with ermine.
void KingRobe(cairo_t* cr, const Costume& c) {
    Shoulders(cr, 0);
    FillStroke(cr, c.robe, kInk, 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 15.0, 27.8);
    cairo_line_to(cr, 26.0, 27.8);
    cairo_line_to(cr, 29.0, kHalfHeight + 1);
    cairo_line_to(cr, 12.0, kHalfHeight + 1);
    cairo_close_path(cr);
    FillStroke(cr, c.panel, kGoldDark, 0.8);
    Buttons(cr);
    // Ermine bands down the mantle's front edges.
    for (int side = 0; side < 2; ++side) {
        // sx mirrors each offset about the middle: 5.5 gives 15.0 on the left and 26.0 on the
        // right, the top corners of the front panel.
        double sx = side == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, kMidX + sx * 5.5, 27.8);
        cairo_line_to(cr, kMidX + sx * 8.8, 27.8);
        cairo_line_to(cr, kMidX + sx * 12.5, kHalfHeight + 1);
        cairo_line_to(cr, kMidX + sx * 8.8, kHalfHeight + 1);
        cairo_close_path(cr);
        FillStroke(cr, kWhite, kInk, 0.5);
        Ermine(cr, kMidX + sx * 7.2, 29.5, kMidX + sx * 10.6, kHalfHeight);
    }
    cairo_new_path(cr);
    // The collar comes last because it covers the top edges of robe, panel and bands, all near
    // 27.8.
    Ellipse(cr, kMidX, 27.6, 9.5, 2.6);
    FillStroke(cr, kWhite, kInk, 0.6);
    Ermine(cr, 13.0, 27.8, 28.0, 27.8);
}

// The queen: a gown with a round neckline, a necklace and a laced bodice.
void QueenGown(cairo_t* cr, const Costume& c) {
    Shoulders(cr, 1.0);
    FillStroke(cr, c.robe, kInk, 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 15.5, 28.0);
    cairo_curve_to(cr, 17.0, 32.5, 24.0, 32.5, 25.5, 28.0);
    cairo_close_path(cr);
    FillStroke(cr, kSkin, kInk, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 16.8, 29.6);
    cairo_curve_to(cr, 18.0, 32.0, 23.0, 32.0, 24.2, 29.6);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kMidX, 31.6, 1.0, 0, 2 * M_PI);
    SetColour(cr, kRobeRed);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 16.0, 33.0);
    cairo_line_to(cr, 25.0, 33.0);
    cairo_line_to(cr, 23.0, kHalfHeight + 1);
    cairo_line_to(cr, 18.0, kHalfHeight + 1);
    cairo_close_path(cr);
    FillStroke(cr, c.panel, kGoldDark, 0.7);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 0.6);
    // Three crosses result, at 34.5, 37.5 and 40.5, since 43.5 fails the test. Their strokes
    // gather in one path, which is drawn once after the loop.
    for (double y = 34.5; y < kHalfHeight; y += 3.0) {
        cairo_move_to(cr, 18.0, y);
        cairo_line_to(cr, 23.0, y + 2.0);
        cairo_move_to(cr, 23.0, y);
        cairo_line_to(cr, 18.0, y + 2.0);
    }
    cairo_stroke(cr);
}

// The jack: a tunic with puffed sleeves, a ruff and a belt.
void JackTunic(cairo_t* cr, const Costume& c) {
    Shoulders(cr, 2.0);
    FillStroke(cr, c.robe, kInk, 0.7);
    for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        Ellipse(cr, side == 0 ? 8.0 : 33.0, 32.5, 5.5, 4.5);
        FillStroke(cr, c.accent, kInk, 0.6);
        SetColour(cr, c.robe);
        cairo_set_line_width(cr, 0.8);
        double x = side == 0 ? 8.0 : 33.0;
        cairo_move_to(cr, x - 2.5, 29.0);
        cairo_line_to(cr, x - 2.5, 36.0);
        cairo_move_to(cr, x + 2.5, 29.0);
        cairo_line_to(cr, x + 2.5, 36.0);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 16.5, 27.8, 8.0, kHalfHeight - 27.8 + 1);
    FillStroke(cr, c.panel, kGoldDark, 0.7);
    Buttons(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 3.0, 40.6, 35.0, 2.0);
    FillStroke(cr, Rgb{96, 62, 32}, kInk, 0.4);
    cairo_new_path(cr);
    cairo_rectangle(cr, kMidX - 1.6, 40.2, 3.2, 2.8);
    FillStroke(cr, kGold, kGoldDark, 0.4);
    cairo_new_path(cr);
    Ellipse(cr, kMidX, 27.6, 7.0, 2.4);
    FillStroke(cr, kWhite, kInk, 0.6);
}

// A rank other than king or queen is dressed as a jack here, and Headgear and Attribute fall back
// in the same way, so callers should pass court ranks only.
void Robe(cairo_t* cr, const Costume& c, int rank) {
    if (rank == kKing) KingRobe(cr, c);
    else if (rank == kQueen) QueenGown(cr, c);
    else JackTunic(cr, c);
}

// Must run before Robe and Face. The queen's hair falls to 29, below her shoulder line at 27.6,
// and the gown then covers its ends; for the others an ellipse slightly larger than the head
// leaves a rim of hair about 1.6 wide at the sides.
void HairBehind(cairo_t* cr, const Costume& c, int rank) {
    cairo_new_path(cr);
    if (rank == kQueen) {
        cairo_move_to(cr, 13.0, 13);
        cairo_curve_to(cr, 11.0, 20, 11.5, 25, 12.0, 29);
        cairo_line_to(cr, 29.0, 29);
        cairo_curve_to(cr, 29.5, 25, 30.0, 20, 28.0, 13);
        cairo_curve_to(cr, 26.0, 7.5, 15.0, 7.5, 13.0, 13);
        cairo_close_path(cr);
    } else {
        Ellipse(cr, kMidX, 15.0, 7.6, 8.0);
    }
    FillStroke(cr, c.hair, kInk, 0.6);
}

void Face(cairo_t* cr, const Costume& c, int rank) {
    // Neck, then the head over it.
    cairo_new_path(cr);
    cairo_rectangle(cr, kMidX - 2.2, 21.5, 4.4, 5.5);
    SetColour(cr, kSkin);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, kMidX, 16.6, 6.0, 7.0);
    FillStroke(cr, kSkin, kInk, 0.6);
    // Hair on the forehead.
    cairo_new_path(cr);
    cairo_move_to(cr, 14.6, 15.0);
    cairo_curve_to(cr, 15.0, 9.0, 26.0, 9.0, 26.4, 15.0);
    cairo_curve_to(cr, 24.0, 12.2, 17.0, 12.2, 14.6, 15.0);
    cairo_close_path(cr);
    SetColour(cr, c.hair);
    cairo_fill(cr);

    if (rank == kKing) {   // beard and moustache
        // The beard covers the chin but is painted before the mouth, which lies at 21.2 inside it
        // and stays visible.
        cairo_new_path(cr);
        cairo_move_to(cr, 14.8, 17.5);
        cairo_curve_to(cr, 15.0, 25.0, 18.0, 27.5, kMidX, 28.0);
        cairo_curve_to(cr, 23.0, 27.5, 26.0, 25.0, 26.2, 17.5);
        cairo_curve_to(cr, 25.0, 21.0, 23.5, 19.8, kMidX, 19.6);
        cairo_curve_to(cr, 17.5, 19.8, 16.0, 21.0, 14.8, 17.5);
        cairo_close_path(cr);
        FillStroke(cr, c.hair, kInk, 0.5);
    }
    // Eyes, brows, nose and mouth.
    SetColour(cr, kInk);
    for (double x : {18.2, 22.8}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 16.0, 0.75, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1.4, 14.3);
        cairo_line_to(cr, x + 1.4, 14.1);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX, 16.8);
    cairo_line_to(cr, kMidX - 0.7, 19.0);
    cairo_line_to(cr, kMidX + 0.6, 19.2);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX - 1.5, 21.2);
    cairo_curve_to(cr, kMidX - 0.5, 21.9, kMidX + 0.5, 21.9, kMidX + 1.5, 21.2);
    SetColour(cr, kRobeRed);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void Headgear(cairo_t* cr, const Costume& c, int rank) {
    cairo_new_path(cr);
    if (rank == kKing) {
        cairo_move_to(cr, 13.6, 10.8);
        cairo_line_to(cr, 13.2, 3.0);
        cairo_line_to(cr, 17.0, 7.0);
        cairo_line_to(cr, kMidX, 1.2);
        cairo_line_to(cr, 24.0, 7.0);
        cairo_line_to(cr, 27.8, 3.0);
        cairo_line_to(cr, 27.4, 10.8);
        cairo_close_path(cr);
        FillStroke(cr, kGold, kGoldDark, 0.6);
        cairo_new_path(cr);
        cairo_rectangle(cr, 13.4, 9.2, 14.2, 2.6);
        FillStroke(cr, kGold, kGoldDark, 0.6);
        const double jewels[][2] = {{16.4, 10.5}, {kMidX, 10.5}, {24.6, 10.5}};
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, jewels[i][0], jewels[i][1], 0.95, 0, 2 * M_PI);
            SetColour(cr, i == 1 ? kRobeRed : kRobeBlue);
            cairo_fill(cr);
        }
        for (double x : {13.2, kMidX, 27.8}) {
            cairo_new_path(cr);
            // Comparing doubles for equality works here because the list holds kMidX itself. Each
            // ball lands on its crown tip, at height 1.2 for the middle and 3.0 for the outer two.
            cairo_arc(cr, x, x == kMidX ? 1.2 : 3.0, 0.9, 0, 2 * M_PI);
            FillStroke(cr, kGold, kGoldDark, 0.4);
        }
    } else if (rank == kQueen) {
        cairo_move_to(cr, 15.0, 10.6);
        cairo_curve_to(cr, 15.5, 7.5, 17.0, 6.6, 17.4, 5.8);
        cairo_curve_to(cr, 18.5, 7.5, 19.5, 5.0, kMidX, 3.6);
        cairo_curve_to(cr, 21.5, 5.0, 22.5, 7.5, 23.6, 5.8);
        cairo_curve_to(cr, 24.0, 6.6, 25.5, 7.5, 26.0, 10.6);
        cairo_close_path(cr);
        FillStroke(cr, kGold, kGoldDark, 0.6);
        for (double x : {17.4, kMidX, 23.6}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, x == kMidX ? 3.4 : 5.6, 1.05, 0, 2 * M_PI);
            FillStroke(cr, kWhite, kGoldDark, 0.4);
        }
        cairo_new_path(cr);
        cairo_arc(cr, kMidX, 8.6, 0.9, 0, 2 * M_PI);
        SetColour(cr, kRobeRed);
        cairo_fill(cr);
    } else {
        // A feathered cap set at an angle.
        cairo_move_to(cr, 25.0, 7.5);
        cairo_curve_to(cr, 29.0, 2.0, 34.0, 1.5, 37.0, 0.8);
        cairo_curve_to(cr, 34.0, 4.5, 30.0, 7.0, 26.0, 9.0);
        cairo_close_path(cr);
        // Feather, cap and brim go on in this order, so the cap hides the feather's root and the
        // brim the cap's lower edge.
        FillStroke(cr, kWhite, kInk, 0.5);
        cairo_new_path(cr);
        Ellipse(cr, kMidX + 0.5, 8.6, 6.8, 4.3);
        FillStroke(cr, c.accent, kInk, 0.6);
        cairo_new_path(cr);
        Ellipse(cr, kMidX, 11.0, 9.8, 2.4);
        FillStroke(cr, Mix(c.accent, kInk, 0.25), kInk, 0.6);
    }
}

// Called last for each held object, so the hand lies over the shaft or stem and seems to grip it.
void Hand(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    Ellipse(cr, x, y, 2.3, 2.0);
    FillStroke(cr, kSkin, kInk, 0.5);
}

// The object stands on the side away from the suit symbol: the king's sceptre at 33, the queen's
// flower near 10 and the jack's shaft at 6.5.
void Attribute(cairo_t* cr, const Costume& c, int rank) {
    if (rank == kKing) {   // sceptre, right hand
        cairo_new_path(cr);
        cairo_move_to(cr, 33.0, kHalfHeight);
        cairo_line_to(cr, 33.0, 8.0);
        SetColour(cr, kGoldDark);
        cairo_set_line_width(cr, 1.9);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 33.0, kHalfHeight);
        cairo_line_to(cr, 33.0, 8.0);
        // The same line again, narrower: 1.0 over 1.9 leaves a dark rim of 0.45 on either side.
        SetColour(cr, kGold);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 33.0, 6.6, 2.3, 0, 2 * M_PI);
        FillStroke(cr, kGold, kGoldDark, 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 33.0, 4.4);
        cairo_line_to(cr, 33.0, 1.4);
        cairo_move_to(cr, 31.6, 2.6);
        cairo_line_to(cr, 34.4, 2.6);
        SetColour(cr, kGoldDark);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        Hand(cr, 33.0, 33.5);
    } else if (rank == kQueen) {   // a flower, left hand
        cairo_new_path(cr);
        cairo_move_to(cr, 8.5, 33.0);
        cairo_curve_to(cr, 8.0, 27.0, 10.0, 24.0, 10.0, 20.5);
        SetColour(cr, kLeafGreen);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        Ellipse(cr, 7.2, 25.5, 1.8, 0.9);
        SetColour(cr, kLeafGreen);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            cairo_new_path(cr);
            cairo_arc(cr, 10.0 + 1.7 * std::sin(a), 18.8 - 1.7 * std::cos(a), 1.35, 0, 2 * M_PI);
            SetColour(cr, c.robe == kRobeRed ? kRobeBlue : kRobeRed);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, 10.0, 18.8, 0.9, 0, 2 * M_PI);
        SetColour(cr, kGold);
        cairo_fill(cr);
        Hand(cr, 8.5, 33.5);
    } else {   // halberd, left hand
        cairo_new_path(cr);
        cairo_move_to(cr, 6.5, kHalfHeight);
        cairo_line_to(cr, 6.5, 5.0);
        SetColour(cr, Rgb{96, 62, 32});
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 6.5, 0.8);
        cairo_line_to(cr, 7.6, 5.0);
        cairo_line_to(cr, 11.8, 4.0);
        cairo_curve_to(cr, 11.0, 6.5, 11.0, 8.5, 12.2, 10.5);
        cairo_line_to(cr, 7.6, 8.5);
        cairo_line_to(cr, 5.4, 8.5);
        cairo_line_to(cr, 3.2, 6.8);
        cairo_line_to(cr, 5.4, 5.0);
        cairo_close_path(cr);
        FillStroke(cr, kSilver, kInk, 0.5);
        Hand(cr, 6.5, 33.5);
    }
}

void HalfFigure(cairo_t* cr, int suit, int rank) {
    Costume c = CostumeFor(suit, rank);
    HairBehind(cr, c, rank);
    Robe(cr, c, rank);
    Face(cr, c, rank);
    Headgear(cr, c, rank);
    Attribute(cr, c, rank);
    // The suit symbol in the free upper corner of the frame.
    double sx = rank == kKing ? 6.0 : 35.0;
    cairo_new_path(cr);
    // The symbol stands at 6 for the king, whose sceptre takes the right side, and at 35 for the
    // others, who hold theirs on the left. The white stroke comes first and sets it off from
    // whatever lies behind, such as the jack's feather.
    AddSuitPath(cr, suit, sx, 6.5, 8.5);
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, SuitColour(suit));
    cairo_fill(cr);
}

}  // namespace

void DrawCourtFigure(cairo_t* cr, int suit, int rank, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Width and height scale separately, so a box with other proportions than 41 to 87 stretches
    // the figure. For a 93 x 126 face the factors are 1.274 and 1.273, too close to notice.
    cairo_scale(cr, w / kHalfWidth, h / (2 * kHalfHeight));
    cairo_rectangle(cr, 0, 0, kHalfWidth, 2 * kHalfHeight);
    SetColour(cr, kCream);
    cairo_fill(cr);

    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            // Moving to the far corner before turning maps (x, y) to (41 - x, 87 - y): a king's
            // suit symbol at (6, 6.5) appears again at (35, 80.5).
            cairo_translate(cr, kHalfWidth, 2 * kHalfHeight);
            cairo_rotate(cr, M_PI);
        }
        cairo_rectangle(cr, 0, 0, kHalfWidth, kHalfHeight);
        // Cuts off what overhangs the half. A further clip can only shrink the area, so the save
        // and restore around each half are needed; otherwise the second half would be clipped to
        // nothing.
        cairo_clip(cr);
        HalfFigure(cr, suit, rank);
        cairo_restore(cr);
    }
    // The dividing line and the frame in the suit's colour.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kHalfHeight);
    cairo_line_to(cr, kHalfWidth, kHalfHeight);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Inset by half the line width of 1.0, the frame fills the outermost unit of the box and does
    // not spill over the edge.
    cairo_rectangle(cr, 0.5, 0.5, kHalfWidth - 1, 2 * kHalfHeight - 1);
    SetColour(cr, SuitColour(suit));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}
