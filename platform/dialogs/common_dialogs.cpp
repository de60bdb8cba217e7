/*
 * Runs a modal colour chooser and hands the confirmed colour back to the caller. The entry point
 * keeps one state record on its stack, builds the layout afresh and blocks in the modal loop until
 * the dialog ends. The dialog procedure finds that record through the dialog's user word. Edits
 * and swatches both write the same current colour, which is copied into the caller's structure
 * only after OK, so a cancelled run leaves rgbResult as it was.
 */
#include "platform/dialogs/common_dialogs.h"

#include "platform/dialogs/dialog_internal.h"
#include "platform/dialogs/system_texts.h"
#include "platform/core/paint.h"
#include "platform/core/rect.h"
#include "platform/gdi/gdi.h"

#include <algorithm>

namespace {

using qres::DialogItemTemplate;

// Adds WS_CHILD and WS_VISIBLE to whatever style is passed, so callers give only what is
// particular to a control. Positions and sizes are in dialog units, not pixels.
DialogItemTemplate Item(WORD id, WORD atom, DWORD style, short x, short y, short cx, short cy, const wchar_t* text = L"") {
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x; item.y = y; item.cx = cx; item.cy = cy;
    item.id = id;
    item.classAtom = atom;
    item.text = text;
    return item;
}

// Class ordinals that a dialog template uses in place of the class names.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

// Built at each use: its words follow the language in force.
qres::DialogTemplate ColourTemplate() {
    qres::DialogTemplate layout = [] {
        qres::DialogTemplate s;
        // DS_SETFONT is what makes the point size and face below count.
        s.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        s.cx = 222;
        s.cy = 118;
        s.pointSize = 8;
        s.face = L"MS Sans Serif";
        s.caption = SystemTextOf(SystemText::Colour);
        s.items.push_back(Item(700, kStatic, SS_LEFT, 8, 6, 120, 8, SystemTextOf(SystemText::CustomColours)));
        // Two rows of eight: swatch 9 has id 729 and stands at x = 8 + 1 * 14 = 22, y = 18 + 1 *
        // 14 = 32. The first swatch alone carries WS_TABSTOP, so Tab stops once for the whole
        // block.
        for (int i = 0; i < 16; ++i)
            s.items.push_back(Item(static_cast<WORD>(kChooseColorFirstCustom + i), kButton,
                                   BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0), static_cast<short>(8 + (i % 8) * 14),
                                   static_cast<short>(18 + (i / 8) * 14), 12, 12));
        const wchar_t* labels[3] = {SystemTextOf(SystemText::Red), SystemTextOf(SystemText::Green), SystemTextOf(SystemText::Blue)};
        // Each label is added just before its edit because a label's mnemonic goes to the next
        // control in order. For i = 1 the label is 702 at y = 72 and the edit is 707 at y = 70.
        for (int i = 0; i < 3; ++i) {
            auto y = static_cast<short>(54 + i * 16);
            s.items.push_back(Item(static_cast<WORD>(701 + i), kStatic, SS_RIGHT, 8, static_cast<short>(y + 2), 34, 8, labels[i]));
            s.items.push_back(Item(static_cast<WORD>(kChooseColorRed + i), kEdit, WS_TABSTOP | WS_GROUP | static_cast<DWORD>(ES_NUMBER) | static_cast<DWORD>(ES_AUTOHSCROLL),
                                   46, y, 30, 12));
        }
        s.items.push_back(Item(kChooseColorSample, kStatic, SS_BLACKFRAME, 130, 18, 84, 78));
        s.items.push_back(Item(IDOK, kButton, static_cast<DWORD>(BS_DEFPUSHBUTTON) | WS_TABSTOP | WS_GROUP, 104, 100, 54, 14, L"OK"));
        s.items.push_back(Item(IDCANCEL, kButton, WS_TABSTOP, 162, 100, 54, 14, SystemTextOf(SystemText::Cancel)));
        for (auto& item : s.items)
            if (item.classAtom == kEdit) item.exStyle = WS_EX_CLIENTEDGE;
        return s;
    }();
    return layout;
}

// Lives in ChooseColorW's frame for the length of the modal run. While filling is set, EN_CHANGE
// comes from the code, not from typing.
struct ColourState {
    CHOOSECOLORW* choose;
    COLORREF current;
    bool filling;
};

// Null until WM_INITDIALOG has stored the pointer, so handlers of other messages test it first.
ColourState* StateOf(HWND dialog) { return reinterpret_cast<ColourState*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

// The filling flag keeps the first write from being read back too early. With edits at 0, 0, 0 and
// a current colour of 10, 20, 30, the change of red alone would otherwise reset the colour to 10,
// 0, 0.
void ShowComponents(HWND dialog, ColourState* state) {
    state->filling = true;
    SetDlgItemInt(dialog, kChooseColorRed, GetRValue(state->current), FALSE);
    SetDlgItemInt(dialog, kChooseColorGreen, GetGValue(state->current), FALSE);
    SetDlgItemInt(dialog, kChooseColorBlue, GetBValue(state->current), FALSE);
    state->filling = false;
    InvalidateRect(GetDlgItem(dialog, kChooseColorSample), nullptr, TRUE);
}

// Values over 255 are capped before narrowing to a byte: 300 gives 255, where a bare cast would
// give 44. An empty edit counts as 0.
void ReadComponents(HWND dialog, ColourState* state) {
    auto part = [dialog](int id) { return static_cast<BYTE>(std::min<UINT>(GetDlgItemInt(dialog, id, nullptr, FALSE), 255)); };
    state->current = RGB(part(kChooseColorRed), part(kChooseColorGreen), part(kChooseColorBlue));
    InvalidateRect(GetDlgItem(dialog, kChooseColorSample), nullptr, TRUE);
}

void PaintSample(HWND dialog, ColourState* state) {
    HWND sample = GetDlgItem(dialog, kChooseColorSample);
    // Lets the static draw its frame first; painting later, it could cover the colour. The fill is
    // inset by one pixel to keep that frame.
    UpdateWindow(sample);
    RECT r{};
    GetClientRect(sample, &r);
    InflateRect(&r, -1, -1);
    HDC dc = GetDC(sample);
    HBRUSH brush = CreateSolidBrush(state->current);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(sample, dc);
}

void DrawSwatch(const DRAWITEMSTRUCT* item, ColourState* state) {
    // Control 725 gives index 5. Without a custom colour array the swatch is drawn white.
    int index = static_cast<int>(item->CtlID) - kChooseColorFirstCustom;
    COLORREF colour = state->choose->lpCustColors != nullptr ? state->choose->lpCustColors[index] : RGB(255, 255, 255);
    RECT r = item->rcItem;
    // BF_ADJUST shrinks r to the inside of the edge, so the fill leaves the edge intact. The focus
    // rectangle uses the untouched item rectangle.
    DrawEdge(item->hDC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(item->hDC, &r, brush);
    DeleteObject(brush);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
}

INT_PTR ColourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    ColourState* state = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG: {
        // The user word is not set yet, so the record is taken from lParam here.
        auto* s = reinterpret_cast<ColourState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        for (int id : {kChooseColorRed, kChooseColorGreen, kChooseColorBlue}) SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, 3, 0);
        ShowComponents(dialog, s);
        // The hook runs after the edits are filled and so can read or change them; its result is
        // ignored.
        if ((s->choose->Flags & CC_ENABLEHOOK) && s->choose->lpfnHook != nullptr)
            s->choose->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(s->choose));
        return TRUE;
    }
    case WM_PAINT:
        if (state != nullptr) PaintSample(dialog, state);
        return FALSE;
    case WM_DRAWITEM:
        if (state != nullptr) DrawSwatch(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), state);
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (state == nullptr) return FALSE;
        if (id >= kChooseColorRed && id <= kChooseColorBlue && HIWORD(wParam) == EN_CHANGE && !state->filling) {
            ReadComponents(dialog, state);
        } else if (id >= kChooseColorFirstCustom && id < kChooseColorFirstCustom + 16 && state->choose->lpCustColors != nullptr) {
            // Picking a swatch replaces the current colour and rewrites all three edits.
            state->current = state->choose->lpCustColors[id - kChooseColorFirstCustom];
            ShowComponents(dialog, state);
        } else if (id == IDOK || id == IDCANCEL) {
            // The button id becomes the result of RunModal.
            EndDialog(dialog, id);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

BOOL ChooseColorW(CHOOSECOLORW* choose) {
    if (choose == nullptr || choose->lStructSize < sizeof(CHOOSECOLORW)) return FALSE;
    ColourState state{choose, (choose->Flags & CC_RGBINIT) ? choose->rgbResult : RGB(0, 0, 0), false};
    INT_PTR result = qdlg::RunModal(nullptr, ColourTemplate(), choose->hwndOwner, ColourProc, reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be run ends here too, as its result is not IDOK.
    if (result != IDOK) return FALSE;
    choose->rgbResult = state.current;
    return TRUE;
}
