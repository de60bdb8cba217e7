// The tip of the day: one of 65 tips with a small picture, its number and a
// scroll bar to browse the others; closing it moves on to the next tip.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "files/settings_keys.h"
#include "resources/menu_texts.h"
#include "resources/number_helpers.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

// Runs the tip dialog around gTipIndex, the zero-based number of the current tip, which outlives
// the dialog. Opening it brings the index into range, loads one of two pictures and sets up the
// scroll bar. Scroll and wheel messages go through ShowTip, which limits the index, moves the bar
// and redraws the box. Closing advances the index and stores the check box state.
constexpr int kTipBox = 5710, kShowAtStart = 5711, kScrollBar = 5712;
// Indexes run from 0 to 64; only the displayed counter starts at 1.
constexpr int kTipCount = 65, kLastTip = kTipCount - 1;
// Tip texts have consecutive ids, so index 64 is string 20164.
constexpr int kFirstTipText = 20100;
constexpr int kTipMarkChars = 4;  // "A001": the stored tip's mark, not shown

// Filled anew at each opening and read by each redraw. The picture is drawn only if dibLoaded is
// set and the header is present.
struct TipState {
    int picture = 0;
    PaletteDib dib{};
    bool dibLoaded = false;
};
TipState gTip;

// The dialog font of the size class in force; weight 0 normal, 2 bold.
HFONT DialogFont(int weight)
{
    // Keeps the size class within the rows of gDialogFonts that are used here.
    const int size = std::clamp(gDialogSizeClass, 0, 3);
    if (gDialogFonts[size][weight] != nullptr) return gDialogFonts[size][weight];
    // Fallback fonts are created once per weight and kept in static storage. Callers must not
    // delete the font they get.
    static HFONT own[3] = {};
    if (own[weight] == nullptr)
        own[weight] = CreateFontW(-13, 0, 0, 0, weight == 2 ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    return own[weight];
}

// The tip as the user reads it: from the program's own table, without its mark.
std::wstring TipText(int index)
{
    wchar_t buf[1000] = {};
    LoadStringW(nullptr, static_cast<UINT>(kFirstTipText + index), buf, 1000);
    const std::wstring text = buf;
    // The buffer starts zeroed, so a string that fails to load gives an empty tip, as does one no
    // longer than its mark.
    return text.size() > kTipMarkChars ? text.substr(kTipMarkChars) : std::wstring();
}

UINT ReadingFlags(const std::wstring& text, UINT flags)
{
    if (gRightToLeft && !IsRtlText(text.c_str())) flags |= DT_RTLREADING | DT_RIGHT;
    return flags;
}

void DrawTipBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, kTipBox);
    RECT r{};
    GetClientRect(box, &r);
    const int width = r.right, height = r.bottom, margin = PercentOf(3, width);
    HDC screen = GetDC(box);
    // The box is composed in a memory bitmap and copied over in one step, so no half-drawn state
    // is visible.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    // This size reserves the picture's place when none was loaded, so the texts keep their layout.
    int pictureWidth = 51, pictureHeight = 71;
    if (gTip.dibLoaded && gTip.dib.header != nullptr) {
        pictureWidth = gTip.dib.header->biWidth;
        // A bitmap stored top-down has a negative height in its header.
        pictureHeight = std::abs(gTip.dib.header->biHeight);
        DrawPaletteDib(dc, &gTip.dib, margin, margin, false);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, DialogFont(2));
    const std::wstring heading = SectionText(L"[Dialog]", 41016);
    RECT band{2 * margin + pictureWidth, margin, width - margin, margin + pictureHeight};
    DrawTextW(dc, heading.c_str(), -1, &band, ReadingFlags(heading, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
    // Measures the bold font, so it must run before the normal font is selected for the tip.
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const std::wstring counter = L"n° " + std::to_wstring(gTipIndex + 1) + L" / " + std::to_wstring(kTipCount);
    RECT counterBand{band.left, margin, band.right, margin + tm.tmHeight + margin};
    DrawTextW(dc, counter.c_str(), -1, &counterBand, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
    SelectObject(dc, DialogFont(0));
    const std::wstring tip = TipText(gTipIndex);
    // The tip starts one margin below the picture and wraps within the rest of the box.
    RECT tipBand{margin, 2 * margin + pictureHeight, width - margin, height - margin};
    DrawTextW(dc, tip.c_str(), -1, &tipBand, ReadingFlags(tip, DT_WORDBREAK | DT_NOPREFIX));
    SelectObject(dc, oldFont);
    BitBlt(screen, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it can be deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(box, screen);
}

void ShowTip(HWND dialog, int index)
{
    // Callers may pass an index beyond either end: page up from 3 asks for -2 and shows tip 0. At
    // an end the limited index equals the current one and nothing is redrawn.
    index = std::clamp(index, 0, kLastTip);
    if (index == gTipIndex) return;
    // Must be set before the calls below, since DrawTipBox reads the index from here.
    gTipIndex = index;
    SetScrollPos(GetDlgItem(dialog, kScrollBar), SB_CTL, gTipIndex, TRUE);
    DrawTipBox(dialog);
}

void InitTipDialog(HWND dialog)
{
    gOpenDialogOk = dialog;
    gDialogSkinActive = 1;
    // The index comes from outside the dialog, so it is limited before the scroll bar and the
    // drawing use it.
    gTipIndex = std::clamp(gTipIndex, 0, kLastTip);
    gTip.picture = std::rand() % 2;
    const std::wstring name = L"astuce" + std::to_wstring(gTip.picture);
    // Clears the name as well; copy below writes no terminator and relies on the zeros.
    gTip.dib = PaletteDib{};
    name.copy(gTip.dib.name, name.size());
    gTip.dibLoaded = LoadPaletteDib(&gTip.dib);
    SetCheck(dialog, kShowAtStart, gShowTipAtStart);
    if (IsTabletMode()) MakeItemOwnerDrawn(dialog, IDOK);
    SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 16);
    wchar_t caption[128] = {};
    const std::wstring title = SectionCaption(L"[Help]", 40259);
    // At most 100 of the 128 characters are taken, which leaves room for the suffix and the final
    // zero.
    title.copy(caption, std::min<std::size_t>(title.size(), 100));
    AppendSuffixText(caption, 128, 40259);
    SetWindowTextW(dialog, caption);
    SetItemSectionText(dialog, kShowAtStart, L"[Display preferences]", 42015);
    HWND bar = GetDlgItem(dialog, kScrollBar);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = 0;
    info.nPos = gTipIndex;
    info.nPage = gTouchActive ? kTipCount / 2 : 0;
    // A scroll bar can only reach nMax - nPage + 1. With touch the page is 32 and nMax 95, which
    // gives 64, the last tip. Without a page nMax is itself the last reachable position.
    info.nMax = gTouchActive ? kLastTip + kTipCount / 2 - 1 : kLastTip;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    EnableWindow(bar, TRUE);
    CenterDialogOnOwner(dialog);
    RegisterTouchForWindow(bar);
}

void OnScroll(HWND dialog, WORD code)
{
    HWND bar = GetDlgItem(dialog, kScrollBar);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The thumb position is read from the bar while it is being dragged, not from the message.
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    int index = gTipIndex;
    switch (code) {
    case SB_LINEUP: index -= 1; break;
    case SB_LINEDOWN: index += 1; break;
    case SB_PAGEUP: index -= 5; break;
    case SB_PAGEDOWN: index += 5; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: index = info.nTrackPos; break;
    case SB_TOP: index = 0; break;
    case SB_BOTTOM: index = kLastTip; break;
    // Other codes, such as the end of scrolling, leave the tip as it is.
    default: return;
    }
    ShowTip(dialog, index);
}

void CloseTipDialog(HWND dialog)
{
    gOpenDialogOk = nullptr;
    // After the last tip the sequence starts again at 0. The new index is not drawn; it is for the
    // next opening.
    gTipIndex = gTipIndex >= kLastTip ? 0 : gTipIndex + 1;
    // The check box must be read while the dialog still exists. OK and Cancel both come here, so
    // cancelling keeps the choice too.
    gShowTipAtStart = IsChecked(dialog, kShowAtStart) != 0;
    EndDialog(dialog, IDOK);
}

INT_PTR TipOfTheDayDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    // The skin handler goes first; a message it handles never reaches the switch below.
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: InitTipDialog(dialog); return TRUE;
    case WM_PAINT:
        // The control is made to paint itself first, so that its own painting does not cover the
        // tip drawn afterwards. Returning FALSE leaves the dialog's own painting to the default
        // handling.
        InvalidateRect(GetDlgItem(dialog, kTipBox), nullptr, TRUE);
        UpdateWindow(GetDlgItem(dialog, kTipBox));
        DrawTipBox(dialog);
        return FALSE;
    case WM_VSCROLL: OnScroll(dialog, LOWORD(wParam)); return TRUE;
    case WM_MOUSEWHEEL: {
        // The cast restores the sign: a high word of 65416 is -120, a turn toward the user, which
        // shows the next tip. The size of the turn does not matter.
        const short delta = static_cast<short>(HIWORD(wParam));
        if (delta != 0) ShowTip(dialog, gTipIndex + (delta > 0 ? -1 : 1));
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: CloseTipDialog(dialog); return TRUE;
        case kShowAtStart:
        case 9:
        // Focus returns to the scroll bar so that the keyboard goes on browsing the tips.
        case 5713: SetFocus(GetDlgItem(dialog, kScrollBar)); return FALSE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

// Nothing is returned; the outcome is left in gTipIndex and gShowTipAtStart.
void ShowTipOfTheDayDialog()
{
    ShowDialog(nullptr, L"dlgBoiteAstuces", gMainWindow, TipOfTheDayDialogProc, IsTabletMode() != 0);
}
