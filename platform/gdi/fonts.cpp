// Fonts: logical fonts mapped to pango descriptions at 96 DPI, their metrics.
#include "platform/core/unicode.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/text_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <pango/pangocairo.h>

namespace qplat {
namespace {

// Turns logical fonts into pango descriptions and reports their metrics in pixels. CreateFontW
// packs its arguments for CreateFontIndirectW, which chooses a family and an em size and stores
// the description in a font object. Metrics are measured only when first asked for:
// GetTextMetricsW finds the font of the context through DcFont, and MetricsOf fills the object
// from a table shared by the whole process. Measuring goes through the left-to-right context of
// TextContext, which is built on first use.
struct FaceAlias {
    const wchar_t* asked;
    const char* family;
};
// Faces the program names, and the metric-compatible ones installed with it.
constexpr FaceAlias kFaceAliases[] = {
    {L"Arial", "Liberation Sans"},         {L"MS Sans Serif", "Liberation Sans"},
    {L"MS Shell Dlg", "Liberation Sans"},  {L"MS Shell Dlg 2", "Liberation Sans"},
    {L"Microsoft Sans Serif", "Liberation Sans"}, {L"Tahoma", "Liberation Sans"},
    {L"Helvetica", "Liberation Sans"},     {L"Times New Roman", "Liberation Serif"},
    {L"Courier New", "Liberation Mono"},   {L"Courier", "Liberation Mono"},
};
// Used when no face is named, and as the second choice behind a face that has no alias.
constexpr const char* kDefaultFamily = "Liberation Sans";

// The length is bounded by LF_FACESIZE, so a name that fills its array without a terminator is not
// read past the end. Aliases match without regard to case.
std::string FamilyFor(const wchar_t* face) {
    std::wstring asked(face, wcsnlen(face, LF_FACESIZE));
    if (asked.empty()) return kDefaultFamily;
    for (const FaceAlias& a : kFaceAliases)
        if (EqualsNoCase(asked, a.asked)) return a.family;
    // Pango tries a comma-separated list in order: Verdana becomes "Verdana,Liberation Sans" and
    // falls back when Verdana is not installed.
    return WideToUtf8(asked) + "," + kDefaultFamily;
}

PangoContext* MakeContext(PangoDirection direction) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // The resolution converts point sizes only. The descriptions made here carry absolute pixel
    // sizes, which it does not scale.
    pango_cairo_context_set_resolution(context, 96.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Hinted metrics are rounded to whole pixels, in keeping with the integer metrics handed out
    // later.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    // The context keeps its own copy of the options, so this one can go.
    cairo_font_options_destroy(options);
    pango_context_set_base_dir(context, direction);
    return context;
}

// Ascent plus descent of a family for a 1000-pixel em: turns cell heights into em sizes.
double CellPerEm(const std::string& family, bool bold, bool italic) {
    PangoFontDescription* d = pango_font_description_from_string(family.c_str());
    // The large em keeps the effect of pixel rounding on the ratio small.
    pango_font_description_set_absolute_size(d, 1000.0 * PANGO_SCALE);
    pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoFontMetrics* m = pango_context_get_metrics(TextContext(false), d, nullptr);
    // Pango units are divided out first, then the em: an ascent of 905 and a descent of 212 pixels
    // give 1.117.
    double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE) / 1000.0;
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
    // CreateFontIndirectW divides by this result, so a zero or implausibly small measurement is
    // replaced by a usual ratio.
    return cell > 0.1 ? cell : 1.15;
}

}  // namespace

// Both contexts are created on the first call, whichever direction is asked for, and live as long
// as the process. Callers share them and must not release them.
PangoContext* TextContext(bool rightToLeft) {
    static PangoContext* ltr = MakeContext(PANGO_DIRECTION_LTR);
    static PangoContext* rtl = MakeContext(PANGO_DIRECTION_RTL);
    return rightToLeft ? rtl : ltr;
}

// When the context's font handle finds no font, the stock font stands in.
const FontObject* DcFont(const DeviceContext* dc) {
    FontObject* f = FindFont(dc->font);
    return f != nullptr ? f : FindFont(StockFont());
}

FontMetricsPx MetricsOf(const FontObject* constFont) {
    // The measured fields are a cache inside the object, so filling them through a const pointer
    // does not change which font it describes.
    auto* font = const_cast<FontObject*>(constFont);
    if (!font->measured) {
        // Painters create and delete fonts of the same few faces and sizes all
        // the time (fitting a text to its box tries several): pango's metrics
        // are asked for once per description, for the life of the process.
        struct Measured { int ascent, descent, averageWidth; double emPixels; };
        static std::unordered_map<std::string, Measured> measuredByDescription;
        auto* desc = static_cast<PangoFontDescription*>(font->description);
        char* name = pango_font_description_to_string(desc);
        // The string covers family, weight, style and size. Fonts that differ only in underline or
        // strikeout therefore share an entry.
        std::string key = name;
        g_free(name);
        auto it = measuredByDescription.find(key);
        if (it == measuredByDescription.end()) {
            PangoFontMetrics* m = pango_context_get_metrics(TextContext(false), desc, nullptr);
            Measured fresh{};
            fresh.ascent = static_cast<int>(std::lround(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
            fresh.descent = static_cast<int>(std::lround(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
            // At least 1, so that code dividing by the average width never meets a zero.
            fresh.averageWidth = std::max(1, static_cast<int>(std::lround(pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE))));
            // This is the em in pixels only because CreateFontIndirectW sets an absolute size; a
            // size set in points would come back as points.
            fresh.emPixels = pango_font_description_get_size(desc) / double(PANGO_SCALE);
            pango_font_metrics_unref(m);
            it = measuredByDescription.emplace(std::move(key), fresh).first;
        }
        font->ascent = it->second.ascent;
        font->descent = it->second.descent;
        font->averageWidth = it->second.averageWidth;
        font->emPixels = it->second.emPixels;
        font->measured = true;
    }
    FontMetricsPx out;
    out.ascent = font->ascent;
    out.descent = font->descent;
    out.averageWidth = font->averageWidth;
    out.emPixels = font->emPixels;
    return out;
}

}  // namespace qplat

// fontconfig keeps the font set it reads for the life of the process, as pango
// asks it to; the leak checker of sanitizer builds is told so once, here,
// for every program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

using namespace qplat;

HFONT qplat::StockFont() {
    // The lambda runs once, on the first call, and later calls return the same handle.
    static HFONT stock = [] {
        LOGFONTW lf{};
        // A negative height is the em itself, so this is 11 pixels, about 8 points at 96 DPI.
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        std::wcscpy(lf.lfFaceName, L"MS Sans Serif");
        HFONT f = CreateFontIndirectW(&lf);
        FindObject(f)->stock = true;
        return f;
    }();
    return stock;
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    if (lf == nullptr) return nullptr;
    auto font = std::make_unique<FontObject>();
    font->logFont = *lf;
    // The face name is later read as a terminated string, here and in GetTextFaceW, so the last
    // element is forced to zero whatever the caller passed.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    std::string family = FamilyFor(font->logFont.lfFaceName);
    bool bold = lf->lfWeight >= FW_SEMIBOLD;
    bool italic = lf->lfItalic != 0;
    double em;
    // Negative heights give the em directly: -16 means 16 pixels. Positive heights are cell
    // heights and are divided by the cell ratio: 23 at a ratio of 1.15 gives 20. Zero selects 12
    // pixels.
    if (lf->lfHeight < 0) em = -static_cast<double>(lf->lfHeight);
    else if (lf->lfHeight > 0) em = lf->lfHeight / CellPerEm(family, bold, italic);
    else em = 12.0;
    PangoFontDescription* d = pango_font_description_from_string(family.c_str());
    // Heights that work out below one pixel are raised to one.
    pango_font_description_set_absolute_size(d, std::max(1.0, em) * PANGO_SCALE);
    // FW_DONTCARE is zero and would otherwise be clamped to 100, the thinnest weight, instead of
    // normal.
    int weight = lf->lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf->lfWeight);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // The description is not freed here, because the font object keeps the pointer and MetricsOf
    // reads it later.
    font->description = d;
    return static_cast<HFONT>(AddObject(std::move(font)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Compared with zero before narrowing: a plain cast to BYTE would turn a value such as 256
    // into false.
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Without a face name the zeroed array stays empty, which FamilyFor maps to the default
    // family.
    if (faceName != nullptr) CopyToBuffer(faceName, lf.lfFaceName, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || tm == nullptr) return FALSE;
    const FontObject* font = DcFont(dc);
    FontMetricsPx m = MetricsOf(font);
    *tm = TEXTMETRICW{};
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmHeight = m.ascent + m.descent;
    // The part of the cell beyond the em: ascent 10 and descent 3 with an em of 11 give 2. It is
    // held at zero when the em is larger than the cell.
    tm->tmInternalLeading = std::max(0, tm->tmHeight - static_cast<int>(std::lround(m.emPixels)));
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = m.averageWidth;
    // An estimate from the average width, not a measurement of the widest glyph.
    tm->tmMaxCharWidth = m.averageWidth * 2;
    // A weight of zero is reported as normal, matching the weight the font was created with.
    tm->tmWeight = font->logFont.lfWeight == 0 ? FW_NORMAL : font->logFont.lfWeight;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = L'?';
    tm->tmBreakChar = L' ';
    tm->tmItalic = font->logFont.lfItalic;
    tm->tmUnderlined = font->logFont.lfUnderline;
    tm->tmStruckOut = font->logFont.lfStrikeOut;
    tm->tmPitchAndFamily = VARIABLE_PITCH;
    tm->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    const FontObject* font = DcFont(dc);
    // This is the name the program asked for, not the family that replaced it: a font created as
    // Tahoma answers Tahoma.
    std::wstring name(font->logFont.lfFaceName);
    // Without a buffer the result is the size needed, terminator included: 6 for Arial.
    if (face == nullptr) return static_cast<int>(name.size()) + 1;
    return CopyToBuffer(name, face, count);
}
