/*
 * Paints whole card faces and the small corner pictures with cairo. A face starts as white ground,
 * then gets the court figure, the ace or a list of pips in the middle, and last the rank and suit
 * in the four corners. Middle and corners are laid out in units of a card 73 wide and multiplied
 * by s, the canvas width over 73, so one layout serves larger cards of the same shape.
 */
#include "tools/deckgen/card_faces.h"

#include "tools/deckgen/court_figures.h"
#include "tools/deckgen/suit_shapes.h"
#include "tools/deckgen/text_glyphs.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Positions are laid out on the 73 x 99 card and scaled to the canvas.
constexpr double kBaseWidth = 73.0;

struct Pip {
    double x, y;
};

constexpr double kLeft = 24.5, kCentre = 36.5, kRight = 48.5;
constexpr double kTop = 17.5, kBottom = 81.5, kMiddle = 49.5;

std::vector<Pip> PipLayout(int rank) {
    const double q1 = kTop + (kBottom - kTop) / 3, q2 = kTop + 2 * (kBottom - kTop) / 3;
    std::vector<Pip> pips;
    auto sides = [&](std::initializer_list<double> rows) {
        for (double y : rows) { pips.push_back({kLeft, y}); pips.push_back({kRight, y}); }
    };
    switch (rank) {
    case kSeven:
        sides({kTop, kMiddle, kBottom});
        pips.push_back({kCentre, (kTop + kMiddle) / 2});
        break;
    case kEight:
        sides({kTop, kMiddle, kBottom});
        pips.push_back({kCentre, (kTop + kMiddle) / 2});
        pips.push_back({kCentre, (kMiddle + kBottom) / 2});
        break;
    case kNine:
        sides({kTop, q1, q2, kBottom});
        pips.push_back({kCentre, kMiddle});
        break;
    case kTen:
        sides({kTop, q1, q2, kBottom});
        pips.push_back({kCentre, (kTop + q1) / 2});
        pips.push_back({kCentre, (q2 + kBottom) / 2});
        break;
    default:
        break;
    }
    return pips;
}

void DrawIndex(cairo_t* cr, double s, int suit, int rank) {
    GlyphStyle style;
    style.pixelSize = 13.0 * s;
    SetColour(cr, SuitColour(suit));
    // The value returned by DrawGlyphs serves as the height of the rank, so the suit sits below it
    // whatever the letter size.
    double h = DrawGlyphs(cr, RankLetter(rank), style, 9.5 * s, 4.5 * s, 10.5 * s);
    FillSuit(cr, suit, 9.5 * s, 4.5 * s + h + 5.5 * s, 8.5 * s);
}

// Draws `paint` at the top-left corner, then turned by half a turn, then
// mirrored to the top-right and its half-turned twin.
template <class Paint>
void InFourCorners(cairo_t* cr, double w, double h, Paint paint) {
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        if (corner == 1 || corner == 3) {   // half turn about the centre
            cairo_translate(cr, w, h);
            cairo_rotate(cr, M_PI);
        }
        if (corner >= 2) {                  // the other diagonal: shift the index to the right edge
            // The index is centred at 9.5, so on the 73-wide card a shift of 54 puts it at 63.5,
            // as far from the right edge as 9.5 is from the left. For corner 3 the shift follows
            // the turn and so runs leftwards, ending bottom left.
            cairo_translate(cr, w - 19.0 * (w / kBaseWidth), 0);
        }
        paint();
        cairo_restore(cr);
    }
}

void DrawAce(cairo_t* cr, double s, int suit) {
    double cx = 36.5 * s, cy = 49.5 * s;
    // A light ring of small pips around the large one keeps the ace from looking bare.
    cairo_save(cr);
    Rgb soft = Mix(SuitColour(suit), kWhite, 0.55);
    SetColour(cr, soft);
    cairo_set_line_width(cr, 0.9 * s);
    cairo_arc(cr, cx, cy, 22.0 * s, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        double px = cx + 22.0 * s * std::sin(a), py = cy - 22.0 * s * std::cos(a);
        cairo_new_path(cr);
        // The 0.1 margin keeps the two pips level with the centre upright even if the cosine of a
        // right angle is not exactly zero.
        AddSuitPath(cr, suit, px, py, 5.0 * s, py > cy + 0.1);
        SetColour(cr, kWhite);
        cairo_set_line_width(cr, 1.6 * s);
        // White goes down first and breaks the ring around the pip; preserving the path lets the
        // same outline be filled next.
        cairo_stroke_preserve(cr);
        SetColour(cr, soft);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    FillSuit(cr, suit, cx, cy, 30.0 * s);
}

}  // namespace

const char* RankLetter(int rank) {
    static const char* const kLetters[] = {"7", "8", "9", "V", "D", "R", "10", "A"};
    // rank must be 0 to 7, in RankIndex order, with the ten after the king.
    return kLetters[rank];
}

bool IsCourtRank(int rank) { return rank == kJack || rank == kQueen || rank == kKing; }

void DrawCardFace(Canvas& canvas, int suit, int rank) {
    cairo_t* cr = canvas.cr;
    const double s = canvas.width / kBaseWidth;
    const double w = canvas.width, h = canvas.height;
    canvas.Fill(kWhite);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);

    if (IsCourtRank(rank)) {
        // On a 73 x 99 canvas this box is 41 x 87, the court figure's own size, so it is drawn
        // unscaled.
        DrawCourtFigure(cr, suit, rank, 16.0 * s, 6.0 * s, w - 32.0 * s, h - 12.0 * s);
    } else if (rank == kAce) {
        DrawAce(cr, s, suit);
    } else {
        // A nine keeps its rows at 17.5 and 38.83 and its centre pip upright, while those at 60.17
        // and 81.5 are turned.
        for (Pip p : PipLayout(rank)) {
            // Pips below the middle are printed upside down, as on real cards.
            bool flipped = p.y > kMiddle + 0.5;
            FillSuit(cr, suit, p.x * s, p.y * s, 12.5 * s, flipped);
        }
    }
    InFourCorners(cr, w, h, [&] { DrawIndex(cr, s, suit, rank); });
}

void DrawCornerRankPicture(Canvas& canvas, int suit, int rank) {
    canvas.Fill(kWhite);
    GlyphStyle style;
    style.pixelSize = 12.5;
    SetColour(canvas.cr, SuitColour(suit));
    double capTop = (canvas.height - CapHeight(style)) / 2;
    DrawGlyphs(canvas.cr, RankLetter(rank), style, canvas.width / 2.0, std::floor(capTop), canvas.width - 1.0);
}

void DrawCornerSuitPicture(Canvas& canvas, int suit) {
    canvas.Fill(kWhite);
    FillSuit(canvas.cr, suit, canvas.width / 2.0, canvas.height / 2.0, canvas.width - 1.5);
}
