/*
 * Paints small pictures with cairo onto a Canvas that the caller has already made at the right
 * size; nothing here writes a file. The public Draw functions prepare the background and then
 * draw, some through helpers in the unnamed namespace. Award pictures and suit symbols keep their
 * alpha, and FlattenOnBlack turns such a canvas into opaque colours on black. The code shares the
 * context's colour, line width and current path, so order matters: later shapes cover earlier
 * ones, and a fill or stroke uses the colour set last.
 */
#include "tools/deckgen/program_pictures.h"

#include "tools/deckgen/suit_shapes.h"

#include <cmath>

namespace {

constexpr Rgb kMedalGold{232, 180, 40};
constexpr Rgb kMedalGoldDark{150, 100, 16};
constexpr Rgb kMedalSilver{200, 204, 214};
constexpr Rgb kMedalSilverDark{110, 114, 128};

// Whole coordinates make the rectangle cover exactly one pixel, so no neighbour is tinted, as long
// as the context has no scale or rotation.
void Pixel(Canvas& c, int x, int y, Rgb colour) {
    cairo_rectangle(c.cr, x, y, 1, 1);
    SetColour(c.cr, colour);
    cairo_fill(c.cr);
}

void Medal(cairo_t* cr, bool replay) {
    Rgb face = replay ? kMedalSilver : kMedalGold, edge = replay ? kMedalSilverDark : kMedalGoldDark;
    // Ribbon: two bands meeting behind the medal.
    const Rgb bands[2] = {{40, 74, 170}, {200, 30, 44}};
    for (int i = 0; i < 2; ++i) {
        // The bands cross: the left one ends at x 16 to 22 and the right one at 10 to 16, both at
        // y 22. The disc painted next starts at y 15.5 and hides those ends.
        double x = i == 0 ? 6 : 26;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 4, 0);
        cairo_line_to(cr, x + 4, 0);
        cairo_line_to(cr, 16 + (i == 0 ? 3 : -3) + 3, 22);
        cairo_line_to(cr, 16 + (i == 0 ? 3 : -3) - 3, 22);
        cairo_close_path(cr);
        SetColour(cr, bands[i]);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 16, 27, 11.5, 0, 2 * M_PI);
    SetColour(cr, edge);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 27, 9.5, 0, 2 * M_PI);
    SetColour(cr, face);
    cairo_fill(cr);
    // A five-pointed star stamped in the middle.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Even steps are points and odd ones notches, 36 degrees apart, clockwise from the top at
        // (16, 21). The lower points reach only about y 32.8, so a centre at 27.5 puts the star's
        // middle near the disc's centre at 27.
        double r = i % 2 == 0 ? 6.5 : 2.7, a = i * M_PI / 5;
        double x = 16 + r * std::sin(a), y = 27.5 - r * std::cos(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetColour(cr, edge);
    cairo_fill(cr);
}

void Cup(cairo_t* cr, bool replay) {
    Rgb face = replay ? kMedalSilver : kMedalGold, edge = replay ? kMedalSilverDark : kMedalGoldDark;
    cairo_set_line_width(cr, 2.2);
    // Handles.
    SetColour(cr, edge);
    cairo_new_path(cr);
    cairo_arc(cr, 6.5, 11, 4.5, M_PI * 0.5, M_PI * 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // cairo_arc would add a full turn to the smaller end angle and draw the left half again. The
    // negative form runs from 90 degrees down through 0 to -90, the right half.
    cairo_arc_negative(cr, 25.5, 11, 4.5, M_PI * 0.5, -M_PI * 0.5);
    cairo_stroke(cr);
    // Bowl, stem and foot.
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 4);
    cairo_line_to(cr, 27, 4);
    cairo_curve_to(cr, 27, 16, 22, 22, 17.5, 23);
    cairo_line_to(cr, 17.5, 30);
    cairo_line_to(cr, 23, 33);
    cairo_line_to(cr, 23, 37);
    cairo_line_to(cr, 9, 37);
    cairo_line_to(cr, 9, 33);
    cairo_line_to(cr, 14.5, 30);
    cairo_line_to(cr, 14.5, 23);
    cairo_curve_to(cr, 10, 22, 5, 16, 5, 4);
    cairo_close_path(cr);
    SetColour(cr, face);
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A highlight down the bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 7);
    cairo_curve_to(cr, 10, 13, 12, 17, 14, 19);
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void TwoCards(cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // Moving the origin before turning makes the card rotate about its own centre. With y
        // pointing down, -0.28 leans the first card about 16 degrees to the left. The restore
        // keeps the two angles from adding up.
        cairo_translate(cr, 16, 18);
        cairo_rotate(cr, i == 0 ? -0.28 : 0.22);
        cairo_rectangle(cr, -8.5, -12, 17, 24);
        SetColour(cr, kWhite);
        cairo_fill_preserve(cr);
        SetColour(cr, kBlack);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        FillSuit(cr, i == 0 ? kSpades : kHearts, 0, 0, 11);
        cairo_restore(cr);
    }
    // A small green spark: a new game starts.
    cairo_new_path(cr);
    cairo_arc(cr, 26, 27, 4.5, 0, 2 * M_PI);
    SetColour(cr, {30, 150, 60});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, kWhite);
    cairo_move_to(cr, 26, 24.5);
    cairo_line_to(cr, 26, 29.5);
    cairo_move_to(cr, 23.5, 27);
    cairo_line_to(cr, 28.5, 27);
    cairo_stroke(cr);
}

void Scales(cairo_t* cr) {
    SetColour(cr, {60, 60, 70});
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, 16, 5);
    cairo_line_to(cr, 16, 28);
    cairo_move_to(cr, 4, 9);
    cairo_line_to(cr, 28, 9);
    cairo_stroke(cr);
    cairo_rectangle(cr, 9, 28, 14, 3);
    cairo_fill(cr);
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? 6 : 26;
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, x, 9);
        cairo_line_to(cr, x - 4.5, 18);
        cairo_move_to(cr, x, 9);
        cairo_line_to(cr, x + 4.5, 18);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x, 18, 5, 0, M_PI);
        cairo_close_path(cr);
        SetColour(cr, side == 0 ? Rgb{40, 74, 170} : Rgb{200, 30, 44});
        cairo_fill(cr);
        // Back to grey for the next pair of strings, which would otherwise be stroked in the first
        // pan's blue.
        SetColour(cr, {60, 60, 70});
    }
}

void FastForward(cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
        // The triangles start at 3 and 15 and are 13 wide, so the first tip at 16 goes 1 under the
        // second triangle, and the second tip at 28 goes under the bar at 27.
        double x = 3 + i * 12;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x + 13, 16);
        cairo_line_to(cr, x, 26);
        cairo_close_path(cr);
        SetColour(cr, {30, 120, 200});
        cairo_fill_preserve(cr);
        SetColour(cr, {20, 60, 110});
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 27, 6, 3, 20);
    SetColour(cr, {20, 60, 110});
    cairo_fill(cr);
}

}  // namespace

// Colours each pixel by its centre alone, so no blended edge arises. A kind other than 'v', 'p' or
// 'g' is drawn like 'b'.
void DrawCornerQuarter(Canvas& c, char kind) {
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    const double r = kCornerSize / 2.0;
    Rgb inside = kind == 'v' ? kBlack : kind == 'g' ? Rgb{192, 192, 192} : kWhite;
    Rgb outside = kind == 'v' ? kWhite : kBlack;
    bool outline = kind == 'p' || kind == 'g';
    for (int y = 0; y < kCornerSize; ++y)
        for (int x = 0; x < kCornerSize; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // Distance from the corner's centre in the rounded quarter, else from the straight edge's inner line.
            double edge = (px < r && py < r) ? std::hypot(r - px, r - py) : (px < r ? r - px : r - py);
            Rgb colour = inside;
            // With r at 4, pixel (0, 0) has distance 4.95 and is outside, (2, 0) has 3.81 and
            // becomes outline where there is one, and (2, 2) has 2.12 and is inside. Along the
            // straight edges the distance is at most 3.5, so nothing there counts as outside.
            if (edge > r) colour = outside;
            else if (outline && edge > r - 1.0) colour = kBlack;
            Pixel(c, x, y, colour);
        }
}

void DrawAwardPicture(Canvas& c, Award which) {
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_GOOD);
    // Save and restore confine the clear operator; left in force, it would make the drawing below
    // erase instead of paint.
    cairo_save(c.cr);
    cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(c.cr);
    cairo_restore(c.cr);
    switch (which) {
    case Award::kMedal: Medal(c.cr, false); break;
    case Award::kMedalReplay: Medal(c.cr, true); break;
    case Award::kCup: Cup(c.cr, false); break;
    case Award::kCupReplay: Cup(c.cr, true); break;
    case Award::kNewGame: TwoCards(c.cr); break;
    case Award::kCompare: Scales(c.cr); break;
    case Award::kQuickFinish: FastForward(c.cr); break;
    }
}

// size indexes the table unchecked, so it must be 0 to 4. Width and height differ only at index 3,
// which is 25 by 24.
int SuitSymbolWidth(int size) {
    static const int w[5] = {15, 19, 21, 25, 29};
    return w[size];
}
int SuitSymbolHeight(int size) {
    static const int h[5] = {15, 19, 21, 24, 29};
    return h[size];
}

void DrawSuitSymbol(Canvas& c, int suit) {
    cairo_save(c.cr);
    cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(c.cr);
    cairo_restore(c.cr);
    // The shorter side sets the scale, less one unit so that half a pixel stays free at either
    // end. A 25 by 24 canvas gives 23, centred on (12.5, 12).
    double size = std::min(c.width, c.height) - 1.0;
    FillSuit(c.cr, suit, c.width / 2.0, c.height / 2.0, size);
}

void DrawRtlTestPicture(Canvas& c) {
    c.Fill({255, 0, 0});
    Pixel(c, 0, 0, {0, 255, 0});
    Pixel(c, 0, 1, {0, 255, 0});
}

void FlattenOnBlack(Canvas& c) {
    // The copy is needed because the black fill wipes pixels still to be read. Alpha 128 or more
    // is written back as the full, unpremultiplied colour, so soft edges do not darken; 127 or
    // less stays black.
    Canvas copy(c.width, c.height);
    cairo_set_source_surface(copy.cr, c.surface, 0, 0);
    cairo_paint(copy.cr);
    c.Fill(kBlack);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (copy.AlphaAt(x, y) >= 0.5) Pixel(c, x, y, copy.PixelAt(x, y));
}

void DrawTipPicture(Canvas& c, int which) {
    cairo_t* cr = c.cr;
    SetColour(cr, Rgb{255, 255, 255});
    cairo_paint(cr);
    cairo_set_line_width(cr, 2);
    if (which == 0) {
        // A bulb: glass, rays and the screw base.
        SetColour(cr, Rgb{250, 214, 60});
        cairo_new_path(cr);
        cairo_arc(cr, 25.5, 27, 15, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb{150, 110, 10});
        cairo_stroke(cr);
        for (int i = 0; i < 7; ++i) {
            // The angles run from 1.15 to 1.85 pi, which is the upper side because y points down.
            // For i = 3 the ray goes straight up from (25.5, 9) to (25.5, 4).
            const double a = M_PI * (1.15 + 0.7 * i / 6.0);
            cairo_move_to(cr, 25.5 + 18 * std::cos(a), 27 + 18 * std::sin(a));
            cairo_line_to(cr, 25.5 + 23 * std::cos(a), 27 + 23 * std::sin(a));
        }
        SetColour(cr, Rgb{230, 160, 20});
        cairo_stroke(cr);
        SetColour(cr, Rgb{120, 120, 128});
        cairo_rectangle(cr, 18, 43, 15, 14);
        cairo_fill(cr);
        SetColour(cr, Rgb{70, 70, 76});
        for (int y = 46; y < 57; y += 4) {
            cairo_move_to(cr, 18, y);
            cairo_line_to(cr, 33, y);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, 22, 58, 7, 5);
        cairo_fill(cr);
    } else {
        // A card face with a large question mark.
        SetColour(cr, Rgb{0, 0, 0});
        cairo_rectangle(cr, 4.5, 4.5, 42, 62);
        cairo_stroke(cr);
        SetColour(cr, Rgb{200, 30, 44});
        cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 44);
        // This is the start of the baseline, fixed for this font and size, so a change of either
        // needs a new position.
        cairo_move_to(cr, 13, 52);
        cairo_show_text(cr, "?");
    }
}

void DrawHelpNoticePicture(Canvas& c, int which) {
    cairo_t* cr = c.cr;
    SetColour(cr, Rgb{236, 236, 240});
    cairo_paint(cr);
    // The browser's tool bar: back and forward arrows, then the address field.
    SetColour(cr, Rgb{90, 90, 100});
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 2; ++i) {
        // dir mirrors the arrow: -1 puts the tip on the left at x 10, and 1 puts it on the right
        // at x 36.
        const double x = 8 + 18 * i, dir = i == 0 ? -1 : 1;
        cairo_move_to(cr, x + 6 - 4 * dir, 10);
        cairo_line_to(cr, x + 6 + 4 * dir, 15.5);
        cairo_line_to(cr, x + 6 - 4 * dir, 21);
    }
    cairo_stroke(cr);
    const double fieldLeft = 46.5, fieldRight = which == 0 ? 294.5 : 244.5;
    SetColour(cr, Rgb{255, 255, 255});
    cairo_rectangle(cr, fieldLeft, 6.5, fieldRight - fieldLeft, 18);
    cairo_fill_preserve(cr);
    SetColour(cr, which == 0 ? Rgb{40, 110, 220} : Rgb{150, 150, 160});
    cairo_set_line_width(cr, which == 0 ? 2 : 1);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    if (which == 0) {
        // An arrow pointer clicking into the empty field.
        SetColour(cr, Rgb{0, 0, 0});
        cairo_move_to(cr, 120, 12);
        cairo_line_to(cr, 120, 28);
        cairo_line_to(cr, 124, 24);
        cairo_line_to(cr, 127, 30);
        cairo_line_to(cr, 129, 29);
        cairo_line_to(cr, 126, 23);
        cairo_line_to(cr, 131, 23);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb{255, 255, 255});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    // The address pasted, then the Enter key.
    SetColour(cr, Rgb{20, 20, 30});
    cairo_move_to(cr, 52, 19);
    cairo_show_text(cr, "file:///…/Aide/quorvin.html");
    SetColour(cr, Rgb{250, 250, 250});
    // The right edge, 254.5 + 40, lands on 294.5, where the field ends in the first picture. Half
    // coordinates let a stroke 1 wide fill whole pixels.
    cairo_rectangle(cr, 254.5, 4.5, 40, 22);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb{90, 90, 100});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 284, 10);
    cairo_line_to(cr, 284, 17);
    cairo_line_to(cr, 264, 17);
    cairo_stroke(cr);
    cairo_move_to(cr, 268, 13);
    cairo_line_to(cr, 263, 17);
    cairo_line_to(cr, 268, 21);
    cairo_stroke(cr);
}

void DrawAboutPicture(Canvas& c) {
    cairo_t* cr = c.cr;
    // Drawn on the smallest size and scaled: the felt, three cards fanned
    // out (the jack and the nine of trumps and an ace) and the program's name.
    cairo_save(cr);
    // Coordinates below are in units of 85 by 108. A 138 by 175 canvas is scaled by about 1.624
    // across and 1.620 down, so the picture fills it exactly.
    cairo_scale(cr, c.width / static_cast<double>(kAboutPictureWidths[0]),
                c.height / static_cast<double>(kAboutPictureHeights[0]));
    SetColour(cr, Rgb{0, 120, 60});
    cairo_paint(cr);
    SetColour(cr, Rgb{0, 96, 48});
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 1.5, 1.5, 82, 105);
    cairo_stroke(cr);
    struct FannedCard { double angle; const char* rank; int suit; };
    // suit indexes kSuitSigns below, and the ink test treats 1 and 2 as red, so these three must
    // change together. Later cards lie over earlier ones.
    const FannedCard cards[] = {{-0.38, "V", 2}, {0.0, "9", 2}, {0.38, "A", 3}};
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (const FannedCard& card : cards) {
        cairo_save(cr);
        // The origin goes to the fan's pivot, turns there, then moves to the card's top left
        // corner; another order would break the fan. The card's bottom edge is 14 above the pivot
        // (58 - 44), and the upright card covers y 20 to 64.
        cairo_translate(cr, 42.5, 78);
        cairo_rotate(cr, card.angle);
        cairo_translate(cr, -15, -58);
        SetColour(cr, Rgb{255, 255, 255});
        cairo_rectangle(cr, 0, 0, 30, 44);
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb{0, 0, 0});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const Rgb ink = card.suit == 1 || card.suit == 2 ? Rgb{200, 20, 30} : Rgb{0, 0, 0};
        SetColour(cr, ink);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, 3, 12);
        cairo_show_text(cr, card.rank);
        cairo_set_font_size(cr, 18);
        static const char* const kSuitSigns[4] = {"\u2663", "\u2666", "\u2665", "\u2660"};
        cairo_move_to(cr, 9, 34);
        cairo_show_text(cr, kSuitSigns[card.suit]);
        cairo_restore(cr);
    }
    SetColour(cr, Rgb{255, 255, 255});
    cairo_set_font_size(cr, 13);
    cairo_text_extents_t extents{};
    // The extents depend on the font size, so it is set first. Subtracting x_bearing centres the
    // ink: with width 50 and bearing 1 the pen starts at 16.5 and the ink runs from 17.5 to 67.5,
    // around 42.5.
    cairo_text_extents(cr, "Quorvin", &extents);
    cairo_move_to(cr, 42.5 - extents.width / 2 - extents.x_bearing, 100);
    cairo_show_text(cr, "Quorvin");
    cairo_restore(cr);
}
