// Text output and measuring: TextOutW, ExtTextOutW, extents and DrawTextW.
#include "platform/core/unicode.h"
#include "platform/gdi/text_internal.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <pango/pangocairo.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace qplat {
namespace {

// A line of text ready for pango: its UTF-8 and the character to underline.
struct Run {
    std::wstring text;
    int underline = -1;  // index in text, -1 for none
};

// Builds a fresh layout holding one reference, which passes to the caller. MakeLayout calls this
// on a cache miss, so whatever shapes the result here must also be part of its key: font
// description, underline, strikeout, direction, mnemonic index and text.
PangoLayout* NewLayout(const FontObject* font, const Run& run, bool rtl) {
    PangoLayout* layout = pango_layout_new(TextContext(rtl));
    pango_layout_set_font_description(layout, static_cast<PangoFontDescription*>(font->description));
    std::string utf8 = WideToUtf8(run.text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    // With automatic direction on, pango would take the base direction from the text's own
    // letters; off, the context picked by rtl decides it.
    pango_layout_set_auto_dir(layout, FALSE);
    PangoAttrList* attrs = pango_attr_list_new();
    // A new pango attribute spans the whole text until its indices are set, so these two need no
    // range. The list takes ownership of each attribute inserted.
    if (font->logFont.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font->logFont.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    // The range check comes first because -1 cast to size_t would make substr throw.
    if (run.underline >= 0 && run.underline < static_cast<int>(run.text.size())) {
        // Pango counts attribute ranges in UTF-8 bytes while underline counts wide characters, so
        // the text before the mark is converted to get its byte length. For "éab" with underline
        // 1, é takes two bytes, giving start 2 and end 3.
        std::size_t start = WideToUtf8(std::wstring_view(run.text).substr(0, static_cast<std::size_t>(run.underline))).size();
        std::size_t end = start + WideToUtf8(std::wstring_view(run.text).substr(static_cast<std::size_t>(run.underline), 1)).size();
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = static_cast<guint>(start);
        a->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attrs, a);
    }
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, so the local one is dropped here.
    pango_attr_list_unref(attrs);
    return layout;
}

// Builds the font's part of the cache key on first use and keeps it in layoutKey, since describing
// a font for each lookup would be wasteful. The key goes stale if the description or the underline
// and strikeout flags change while layoutKey is still filled. Escapement is left out on purpose:
// DrawRun applies it as a rotation, so the layout is the same at each angle.
const std::string& FontKey(const FontObject* constFont) {
    auto* font = const_cast<FontObject*>(constFont);
    if (font->layoutKey.empty()) {
        char* described = pango_font_description_to_string(static_cast<PangoFontDescription*>(font->description));
        font->layoutKey = described;
        g_free(described);
        font->layoutKey += font->logFont.lfUnderline ? "|u" : "|-";
        font->layoutKey += font->logFont.lfStrikeOut ? "s" : "-";
    }
    return font->layoutKey;
}

// Shaping is most of the cost of text, and the table paints the same few
// texts over and over: shaped layouts are kept, keyed by everything that
// goes into them. The cache is emptied whole when it fills.
constexpr std::size_t kLayoutCacheSize = 2048;

// Owns one reference to each stored layout. Clear gives those up, but a layout a caller still
// holds lives on through the caller's own reference.
struct LayoutCache {
    std::unordered_map<std::string, PangoLayout*> layouts;
    ~LayoutCache() { Clear(); }
    void Clear() {
        for (auto& entry : layouts) g_object_unref(entry.second);
        layouts.clear();
    }
};

// Returns a new reference: the caller unrefs it as it would a fresh layout.
PangoLayout* MakeLayout(const FontObject* font, const Run& run, bool rtl) {
    static LayoutCache cache;
    // Key parts are font, direction, underline index and text. The text comes last, so a '|'
    // inside it cannot be taken for the separator after the index.
    std::string key = FontKey(font);
    key += rtl ? "|r|" : "|l|";
    key += std::to_string(run.underline);
    key += '|';
    key += WideToUtf8(run.text);
    auto found = cache.layouts.find(key);
    // A hit hands out the shared layout itself, not a copy. Callers may measure and draw it, but
    // changing its text, width or attributes would alter what later hits receive.
    if (found != cache.layouts.end()) return static_cast<PangoLayout*>(g_object_ref(found->second));
    // Testing before the insertion keeps the map at 2048 entries or fewer.
    if (cache.layouts.size() >= kLayoutCacheSize) cache.Clear();
    PangoLayout* layout = NewLayout(font, run, rtl);
    // The extra reference belongs to the cache; the one from NewLayout goes to the caller.
    cache.layouts.emplace(std::move(key), static_cast<PangoLayout*>(g_object_ref(layout)));
    return layout;
}

// Gives the logical width in pixels, which is the advance of the text including its spaces, not
// the extent of its ink. It measures with no mnemonic, so an underlined run has one cache entry
// for measuring and another for drawing.
int MeasureWidth(const FontObject* font, const std::wstring& text, bool rtl = false) {
    if (text.empty()) return 0;
    PangoLayout* layout = MakeLayout(font, Run{text, -1}, rtl);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.width;
}

// The step from one line to the next, and the height of the opaque background. It depends on the
// font alone, so empty lines are as tall as full ones.
int LineHeight(const FontObject* font) {
    FontMetricsPx m = MetricsOf(font);
    return m.ascent + m.descent;
}

// Draws one run with its cell's top-left at the device point (x, y), rotated by
// the font's escapement around that point. Glyphs are never mirrored.
void DrawRun(HDC hdc, const DeviceContext* dc, DrawTarget& t, const FontObject* font, const Run& run, int x, int y,
             bool rtl, const cairo_region_t* extraClip) {
    if (run.text.empty()) return;
    cairo_t* cr = DeviceCairo(t);
    // The clip is set before the translation and rotation below, so its rectangles are read as
    // device coordinates. Set later, they would move and turn with the text.
    if (extraClip != nullptr) {
        int n = cairo_region_num_rectangles(extraClip);
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(extraClip, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        // An empty region must hide the run, so a rectangle of no size stands in for the missing
        // ones.
        if (n == 0) cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
    }
    PangoLayout* layout = MakeLayout(font, run, rtl);
    // No pango_cairo_update_layout: the shared contexts carry their own
    // resolution and font options, and updating them from each cairo_t marks
    // them changed every time, which throws away every shaped layout.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    int height = LineHeight(font);
    cairo_translate(cr, x, y);
    // Brings the angle into 0..3599 even when negative, as C++ remainders keep the sign: -900
    // becomes 2700.
    LONG escapement = ((font->logFont.lfEscapement % 3600) + 3600) % 3600;
    // Escapement counts tenths of a degree anticlockwise, while cairo turns clockwise for positive
    // angles with y pointing down, hence the minus. 900 gives -pi/2, and the text runs upwards.
    if (escapement != 0) cairo_rotate(cr, -escapement * M_PI / 1800.0);
    if (dc->bkMode == OPAQUE) {
        COLORREF bk = ResolveColour(hdc, dc->bkColour);
        cairo_set_source_rgb(cr, GetRValue(bk) / 255.0, GetGValue(bk) / 255.0, GetBValue(bk) / 255.0);
        // Filled after the rotation, so the background turns with the text, and before the glyphs,
        // which would otherwise be covered.
        cairo_rectangle(cr, 0, 0, logical.width, height);
        cairo_fill(cr);
    }
    COLORREF fg = ResolveColour(hdc, dc->textColour);
    cairo_set_source_rgb(cr, GetRValue(fg) / 255.0, GetGValue(fg) / 255.0, GetBValue(fg) / 255.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // Shifts by the logical rectangle's own offset so that the text starts at the cell's left
    // edge: a logical.x of -2 moves the start to 2.
    cairo_move_to(cr, -logical.x, 0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
}

// The device x of a run of width w that starts at logical x.
int RunDeviceLeft(const DeviceContext* dc, const DrawTarget& t, int logicalX, int y, int w) {
    RECT d = RectToDevice(dc, t, RECT{logicalX, y, logicalX + w, y + 1});
    return d.left;
}

// Mnemonic prefixes: "&x" underlines x, "&&" is a literal '&'.
Run StripPrefixes(std::wstring_view text, UINT format) {
    Run run;
    if (format & DT_NOPREFIX) {
        run.text.assign(text);
        return run;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&' && run.underline < 0 && !(format & DT_HIDEPREFIX)) run.underline = static_cast<int>(run.text.size());
        } else if (text[i] == L'&') {
            continue;
        }
        run.text += text[i];
    }
    return run;
}

// Breaks at "\r\n", "\r" or "\n". The list starts with one line, so empty text still counts as
// one, and a closing break adds an empty line: "a\r\nb\n" gives "a", "b" and "". DrawTextExW
// derives its height from this count.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r') {
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            lines.emplace_back();
        } else if (c == L'\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Greedy breaking at spaces; a word wider than the box stays whole on its line.
std::vector<std::wstring> WrapLine(const FontObject* font, const std::wstring& line, int width) {
    std::vector<std::wstring> out;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start, lastFit = std::wstring::npos;
        while (end <= line.size()) {
            std::size_t next = line.find(L' ', end);
            if (next == std::wstring::npos) next = line.size();
            std::wstring candidate = line.substr(start, next - start);
            // The first candidate is accepted whatever its width, so lastFit is set before it is
            // used below. If it is too wide, the search stops there and the word gets a line to
            // itself.
            if (MeasureWidth(font, candidate) <= width || lastFit == std::wstring::npos) {
                lastFit = next;
                if (MeasureWidth(font, candidate) > width) break;
            } else {
                break;
            }
            if (next >= line.size()) break;
            end = next + 1;
        }
        out.push_back(line.substr(start, lastFit - start));
        // Spaces at the break belong to neither line. Skipping them also keeps the loop moving
        // when lastFit equals start, which happens when the line opens with a space and the next
        // word does not fit.
        start = lastFit;
        while (start < line.size() && line[start] == L' ') ++start;
    }
    // An empty line still yields one piece, so it keeps its height in the drawn text.
    if (out.empty()) out.emplace_back();
    return out;
}

// The longest head of the text that fits with "..." after it (binary search:
// widths grow with the head, and a long text would take one measure a character).
std::wstring EndEllipsis(const FontObject* font, const std::wstring& text, int width) {
    if (MeasureWidth(font, text) <= width) return text;
    // The search keeps fits as a head length to use and tooLong as one that fails; the full length
    // fails because the text is too wide even without dots. Zero is taken as fitting without a
    // measure, so a box narrower than "..." still gets the dots.
    std::size_t fits = 0, tooLong = text.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (MeasureWidth(font, text.substr(0, middle) + L"...") <= width) fits = middle;
        else tooLong = middle;
    }
    return text.substr(0, fits) + L"...";
}

// Keeps the part from the last separator on and shortens what stands before it, one character at a
// time: "C:\docs\a.txt" can become "C:\d...\a.txt". If the dots and tail alone are still too wide,
// that string is cut at its end instead.
std::wstring PathEllipsis(const FontObject* font, const std::wstring& text, int width) {
    if (MeasureWidth(font, text) <= width) return text;
    std::size_t sep = text.find_last_of(L"\\/");
    if (sep == std::wstring::npos) return EndEllipsis(font, text, width);
    std::wstring head = text.substr(0, sep), tail = text.substr(sep);
    while (!head.empty() && MeasureWidth(font, head + L"..." + tail) > width) head.pop_back();
    std::wstring shown = head + L"..." + tail;
    return MeasureWidth(font, shown) <= width ? shown : EndEllipsis(font, shown, width);
}

}  // namespace
}  // namespace qplat

using namespace qplat;

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    DeviceContext* dc = FindDc(hdc);
    // A null text is accepted with a count of zero, which answers a width of 0 and a full line
    // height. Negative counts must be refused here, before the cast to size_t turns them into huge
    // lengths.
    if (dc == nullptr || size == nullptr || (text == nullptr && count > 0) || count < 0) return FALSE;
    const FontObject* font = DcFont(dc);
    size->cx = count == 0 ? 0 : MeasureWidth(font, std::wstring(text, static_cast<std::size_t>(count)));
    size->cy = LineHeight(font);
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int*) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    DrawTarget t;
    // A target with nothing visible counts as success, since there is simply nothing to paint;
    // other failures give FALSE.
    if (!ResolveTarget(hdc, t)) return t.nothingVisible ? TRUE : FALSE;
    if (rect != nullptr && (options & ETO_OPAQUE)) {
        HBRUSH bk = CreateSolidBrush(ResolveColour(hdc, dc->bkColour));
        FillDeviceRect(dc, t, RectToDevice(dc, t, *rect), bk);
        DeleteObject(bk);
    }
    const FontObject* font = DcFont(dc);
    std::wstring s = (text == nullptr) ? std::wstring() : std::wstring(text, count);
    int w = MeasureWidth(font, s);
    int h = LineHeight(font);
    if (dc->textAlign & TA_UPDATECP) {
        x = dc->penPosition.x;
        y = dc->penPosition.y;
    }
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the field is masked and compared as a
    // whole; testing the TA_RIGHT bit alone would also match centred text. TA_BASELINE (24)
    // contains TA_BOTTOM (8) in the same way.
    UINT horizontal = dc->textAlign & TA_CENTER;
    int left = horizontal == TA_CENTER ? x - w / 2 : horizontal == TA_RIGHT ? x - w : x;
    int top = y;
    UINT vertical = dc->textAlign & TA_BASELINE;
    if (vertical == TA_BASELINE) top = y - MetricsOf(font).ascent;
    else if (vertical == TA_BOTTOM) top = y - h;
    // The pen moves on by the run's width so that the next call continues from there.
    // Right-aligned text moves it back: with the pen at 100 and w 30, the run covers 70 to 100 and
    // the pen ends at 70.
    if (dc->textAlign & TA_UPDATECP) dc->penPosition.x = horizontal == TA_RIGHT ? x - w : x + w;
    POINT origin = ToDevice(dc, t, left, top);
    // On a mirrored target the left edge is found from the whole span. Rotated text keeps the
    // mapped origin, because that is the point DrawRun turns it around.
    int deviceLeft = t.mirrored && font->logFont.lfEscapement == 0 ? RunDeviceLeft(dc, t, left, top, w) : origin.x;
    cairo_region_t* clip = nullptr;
    if (rect != nullptr && (options & ETO_CLIPPED)) {
        RECT d = RectToDevice(dc, t, *rect);
        cairo_rectangle_int_t box{d.left, d.top, d.right - d.left, d.bottom - d.top};
        clip = cairo_region_create_rectangle(&box);
    }
    bool rtl = (options & ETO_RTLREADING) != 0 || (dc->textAlign & TA_RTLREADING) != 0;
    DrawRun(hdc, dc, t, font, Run{s, -1}, deviceLeft, origin.y, rtl, clip);
    if (clip != nullptr) cairo_region_destroy(clip);
    FinishTarget(t);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
    // Refused here because the cast to UINT would turn a negative count into a very large one.
    if (count < 0) return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

namespace {

// Vertical alignment applies to DT_SINGLELINE text; otherwise lines start at the top. A line
// taller than the box sticks out above it when centred: for a box from 10 to 20 and a line height
// of 16, the top is 10 + (10 - 16) / 2 = 7.
int FirstLineTop(UINT format, const RECT& box, int lineHeight) {
    if (!(format & DT_SINGLELINE)) return box.top;
    if (format & DT_VCENTER) return box.top + (box.bottom - box.top - lineHeight) / 2;
    if (format & DT_BOTTOM) return box.bottom - lineHeight;
    return box.top;
}

// What DrawTextW answers: the text's height, counted from the rectangle's top
// when a single line is centred or put at the bottom.
int DrawnTextHeight(UINT format, const RECT& box, const RECT& rect, int lineHeight, int totalHeight) {
    if ((format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE))
        return (FirstLineTop(format, box, lineHeight) - rect.top) + totalHeight;
    return totalHeight;
}

}  // namespace

// Text passes through fixed stages: split into lines, strip prefixes, wrap, shorten, measure, then
// draw. Prefixes go before any measuring so that '&' marks take up no width. DT_CALCRECT stops
// after measuring and never resolves a target.
int DrawTextExW(HDC hdc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr || text == nullptr) return 0;
    std::size_t length = count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count);
    const FontObject* font = DcFont(dc);
    RECT box = *rect;
    if (params != nullptr) {
        box.left += params->iLeftMargin;
        box.right -= params->iRightMargin;
    }
    // Margins wider than the rectangle give 0 here, which also turns wrapping off below.
    int width = std::max(0, static_cast<int>(box.right - box.left));
    int lineHeight = LineHeight(font);
    bool rtl = (format & DT_RTLREADING) != 0;

    std::wstring source(text, length);
    // Drawing where nothing can be seen skips the shaping, unless the answer
    // itself needs it (wrapped lines, or a shortened text handed back).
    DrawTarget t;
    const bool drawing = !(format & DT_CALCRECT);
    const bool resolved = drawing && ResolveTarget(hdc, t);
    if (drawing && !resolved) {
        if (!t.nothingVisible) return 0;
        // Wrapping must be tested as it is in the layout below, or the line count returned here
        // would differ from that of a visible drawing.
        const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && width > 0;
        const bool rewrites = (format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS));
        if (!wraps && !rewrites) {
            const int lines = (format & DT_SINGLELINE) ? 1 : static_cast<int>(SplitLines(source).size());
            if (params != nullptr) params->uiLengthDrawn = static_cast<UINT>(length);
            return DrawnTextHeight(format, box, *rect, lineHeight, lineHeight * lines);
        }
    }
    std::vector<Run> runs;
    if (format & DT_SINGLELINE) {
        std::wstring flat;
        for (wchar_t c : source)
            if (c != L'\r' && c != L'\n') flat += c;
        runs.push_back(StripPrefixes(flat, format));
    } else {
        for (const std::wstring& line : SplitLines(source)) {
            Run stripped = StripPrefixes(line, format);
            if ((format & DT_WORDBREAK) && width > 0) {
                std::size_t offset = 0;
                for (std::wstring& piece : WrapLine(font, stripped.text, width)) {
                    Run r{piece, -1};
                    // Finds where the piece sits in the unwrapped line, so the mnemonic index can
                    // be made relative to it. Searching from offset keeps a repeated word from
                    // matching its earlier copy. In "open the file" with underline 9, wrapped
                    // after "the", the piece "file" is found at 9 and gets underline 0.
                    std::size_t at = stripped.text.find(piece, offset);
                    if (stripped.underline >= 0 && at != std::wstring::npos &&
                        static_cast<std::size_t>(stripped.underline) >= at &&
                        static_cast<std::size_t>(stripped.underline) < at + piece.size())
                        r.underline = stripped.underline - static_cast<int>(at);
                    if (at != std::wstring::npos) offset = at + piece.size();
                    runs.push_back(r);
                }
            } else {
                runs.push_back(stripped);
            }
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (Run& r : runs) {
            std::wstring shown = (format & DT_PATH_ELLIPSIS) ? PathEllipsis(font, r.text, width) : EndEllipsis(font, r.text, width);
            if (shown != r.text) {
                r.text = shown;
                // With the end cut off, the last three characters are the dots, and a mnemonic
                // from there on is no longer shown: for "Sa..." index 1 stays, while 2 and above
                // are cleared.
                if (r.underline >= static_cast<int>(shown.size()) - 3) r.underline = -1;
            }
        }
        if ((format & DT_MODIFYSTRING) && runs.size() == 1) {
            // The shown text goes back into the caller's buffer, never beyond its length.
            std::size_t n = std::min(runs[0].text.size(), length);
            std::copy(runs[0].text.begin(), runs[0].text.begin() + static_cast<std::ptrdiff_t>(n), text);
            // With a negative count the buffer has its own terminator at text[length], so writing
            // at n stays inside it. With an explicit count there may be no room past length, so
            // the terminator is written when n is smaller.
            if (count < 0 || n < length) text[n] = L'\0';
        }
    }
    std::vector<int> widths;
    int maxWidth = 0;
    for (const Run& r : runs) {
        widths.push_back(MeasureWidth(font, r.text, rtl));
        maxWidth = std::max(maxWidth, widths.back());
    }
    int totalHeight = lineHeight * static_cast<int>(runs.size());
    if (format & DT_CALCRECT) {
        // Margins are added back so that drawing with the same params gets the measured width
        // again: left 10, text 50 and margins 4 and 6 give right 70, and the box inside is 14 to
        // 64.
        rect->right = rect->left + maxWidth + (params ? params->iLeftMargin + params->iRightMargin : 0);
        rect->bottom = rect->top + totalHeight;
        if (params != nullptr) params->uiLengthDrawn = static_cast<UINT>(length);
        return totalHeight;
    }
    // Nothing is visible, but the wrapping or the rewritten string was needed; both are done, so
    // the height can be returned without drawing.
    if (!resolved) {
        if (params != nullptr) params->uiLengthDrawn = static_cast<UINT>(length);
        return DrawnTextHeight(format, box, *rect, lineHeight, totalHeight);
    }
    const int top = FirstLineTop(format, box, lineHeight);
    cairo_region_t* clip = nullptr;
    if (!(format & DT_NOCLIP)) {
        // Clips to the caller's rectangle, not to the box inside the margins.
        RECT d = RectToDevice(dc, t, *rect);
        cairo_rectangle_int_t cbox{d.left, d.top, d.right - d.left, d.bottom - d.top};
        clip = cairo_region_create_rectangle(&cbox);
    }
    int y = top;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        int w = widths[i];
        bool alignRight = (format & DT_RIGHT) != 0;
        // DT_CENTER takes precedence over DT_RIGHT. A run wider than the box sticks out on both
        // sides when centred: width 40 and w 60 start it 10 to the left of the box.
        int x = (format & DT_CENTER) ? box.left + (width - w) / 2 : alignRight ? box.right - w : box.left;
        int deviceLeft = RunDeviceLeft(dc, t, x, y, w);
        POINT dp = ToDevice(dc, t, x, y);
        DrawRun(hdc, dc, t, font, r, deviceLeft, dp.y, rtl, clip);
        y += lineHeight;
    }
    if (clip != nullptr) cairo_region_destroy(clip);
    FinishTarget(t);
    if (params != nullptr) params->uiLengthDrawn = static_cast<UINT>(length);
    return DrawnTextHeight(format, box, *rect, lineHeight, totalHeight);
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
    if (text == nullptr) return 0;
    // The shortened text is written through the caller's pointer, so with DT_MODIFYSTRING the
    // buffer must be writable despite the const type.
    if (format & DT_MODIFYSTRING) return DrawTextExW(hdc, const_cast<LPWSTR>(text), count, rect, format, nullptr);
    std::size_t length = count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count);
    std::wstring copy(text, length);
    // Passing the length, not -1, keeps any null characters inside a counted text.
    return DrawTextExW(hdc, copy.data(), static_cast<int>(length), rect, format, nullptr);
}
