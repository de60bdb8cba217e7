/*
 * Measures a line of text with pango, then fills its outline through cairo. Drawing and measuring
 * share one layout builder, so a height from CapHeight fits what DrawGlyphs paints for the same
 * style.
 */
#include "tools/deckgen/text_glyphs.h"

#include <pango/pangocairo.h>

namespace {

// The caller owns the layout and must release it with g_object_unref; the description can go at
// once because pango copies it.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const GlyphStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family);
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc, style.pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

double DrawGlyphs(cairo_t* cr, const std::string& text, const GlyphStyle& style, double cx, double top,
                  double maxWidth) {
    PangoLayout* layout = MakeLayout(cr, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    double inkX = ink.x / double(PANGO_SCALE), inkY = ink.y / double(PANGO_SCALE);
    double inkW = ink.width / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
    double squeeze = (maxWidth > 0 && inkW > maxWidth) ? maxWidth / inkW : 1.0;
    cairo_save(cr);
    // Cairo applies the last transform first: ink corner to the origin, squeeze, then placement.
    // Ink 20 wide with maxWidth 14 gives 0.7, so it starts at cx - 7.
    cairo_translate(cr, cx - inkW * squeeze / 2, top);
    cairo_scale(cr, squeeze, 1.0);
    cairo_translate(cr, -inkX, -inkY);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    return inkH;
}

// Only measures, so the tiny scratch surface is never drawn on.
double CapHeight(const GlyphStyle& style) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = MakeLayout(cr, "H", style);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return ink.height / double(PANGO_SCALE);
}
