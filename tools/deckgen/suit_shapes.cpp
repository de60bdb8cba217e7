/*
 * Builds the outlines of the four suits around the origin and places them on a cairo context at
 * any centre and size. AddSuitPath scales the chosen outline and appends it to the current path;
 * FillSuit starts a fresh path, calls it and fills in the suit's colour, leaving that colour and
 * the fill rule set on the context.
 */
#include "tools/deckgen/suit_shapes.h"

#include <cmath>

namespace {

// Each shape is drawn in a unit box (-0.5 ... 0.5 both ways, y down).
void HeartPath(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.12, 0.30, -0.50, 0.08, -0.50, -0.16);
    cairo_curve_to(cr, -0.50, -0.44, -0.14, -0.53, 0, -0.27);
    cairo_curve_to(cr, 0.14, -0.53, 0.50, -0.44, 0.50, -0.16);
    cairo_curve_to(cr, 0.50, 0.08, 0.12, 0.30, 0, 0.47);
    cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.50);
    cairo_curve_to(cr, 0.12, -0.30, 0.26, -0.14, 0.39, 0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.30, 0, 0.50);
    cairo_curve_to(cr, -0.12, 0.30, -0.26, 0.14, -0.39, 0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.30, 0, -0.50);
    cairo_close_path(cr);
}

void SpadePath(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.50);
    cairo_curve_to(cr, 0.14, -0.30, 0.50, -0.12, 0.50, 0.12);
    cairo_curve_to(cr, 0.50, 0.34, 0.22, 0.40, 0.05, 0.22);
    cairo_curve_to(cr, 0.08, 0.36, 0.14, 0.44, 0.22, 0.50);
    cairo_line_to(cr, -0.22, 0.50);
    cairo_curve_to(cr, -0.14, 0.44, -0.08, 0.36, -0.05, 0.22);
    cairo_curve_to(cr, -0.22, 0.40, -0.50, 0.34, -0.50, 0.12);
    cairo_curve_to(cr, -0.50, -0.12, -0.14, -0.30, 0, -0.50);
    cairo_close_path(cr);
}

void ClubPath(cairo_t* cr) {
    const double r = 0.215;
    // Without a new sub-path, cairo would draw a straight line from the current point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.27, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.265, 0.07, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.265, 0.07, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The heart of the trefoil and its flared stem.
    cairo_move_to(cr, -0.12, -0.10);
    cairo_line_to(cr, 0.12, -0.10);
    cairo_line_to(cr, 0.10, 0.12);
    cairo_line_to(cr, -0.10, 0.12);
    cairo_close_path(cr);
    cairo_move_to(cr, -0.05, 0.05);
    cairo_curve_to(cr, -0.05, 0.30, -0.12, 0.42, -0.22, 0.50);
    cairo_line_to(cr, 0.22, 0.50);
    cairo_curve_to(cr, 0.12, 0.42, 0.05, 0.30, 0.05, 0.05);
    cairo_close_path(cr);
}

}  // namespace

void AddSuitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling after the move keeps the shape centred on (cx, cy): at size 20 the diamond is 15.6
    // wide and 20 tall. A negative y scale turns it upside down. The restore below leaves the path
    // where it was placed, because cairo does not save paths with the state.
    cairo_scale(cr, size, flipped ? -size : size);
    switch (suit) {
    case kClubs: ClubPath(cr); break;
    case kDiamonds: DiamondPath(cr); break;
    case kHearts: HeartPath(cr); break;
    default: SpadePath(cr); break;
    }
    cairo_restore(cr);
}

void FillSuit(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped) {
    cairo_new_path(cr);
    AddSuitPath(cr, suit, cx, cy, size, flipped);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, SuitColour(suit));
    cairo_fill(cr);
}

bool IsRedSuit(int suit) { return suit == kDiamonds || suit == kHearts; }

// A number that is neither diamonds nor hearts gets kInk, in line with AddSuitPath, which draws an
// unknown suit as a spade.
Rgb SuitColour(int suit) { return IsRedSuit(suit) ? kRed : kInk; }
