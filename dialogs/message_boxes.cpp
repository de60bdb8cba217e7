// The program's own message box (laid out around its text when it opens, one to
// three buttons and a system icon), the fixed warning box with help, and the
// yes/no confirmation with its do-not-ask-again check box.
#include "dialogs/message_boxes.h"

#include "display/bitmap_helpers.h"
#include "files/program_paths.h"
#include "resources/help_commands.h"
#include "resources/window_helpers.h"
#include "resources/host_kind.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <string>

// Set by the functions that take a text number; a direct call of ShowMessageBox leaves it as it
// was.
int gLastMessageBoxTextId = 0;


namespace {

// The shown box's parameters and measured layout (one message box at a time).
struct MessageBoxState {
    // Text and caption are borrowed pointers, not copies: the caller's strings must live until the
    // box has closed.
    const wchar_t* text = L"";
    const wchar_t* caption = L"";
    bool adapted = false;
    int buttonKind = 0;
    int iconKind = 0;
    int buttonCount = 1;
    // Sizes in pixels, filled by LayOutMessageBox; the later steps use the results of the earlier
    // ones.
    int contentRight = 0, contentBottom = 0, buttonWidth = 0, buttonHeight = 0, gap = 0, margin = 0, rowWidth = 0,
        windowWidth = 0;
};
MessageBoxState gBox;

struct WarningState {
    int textId = 0;
    int helpTopic = 0;
};
WarningState gWarning;

struct ConfirmationState {
    int textId = 0, checkTextId = 0;
    // Belongs to the caller and may be null; otherwise it gives the initial tick and receives the
    // final one.
    std::uint8_t* check = nullptr;
};
ConfirmationState gConfirmation;

constexpr int kDialogTextChars = 16;     // "[Dialog]" button texts: 15 characters
constexpr int kBoxTextChars = 1024;

// Both are needed: a box shown as not adapted stays plain even in tablet mode.
bool IsSkinned(bool adapted) { return adapted && IsTabletMode(); }

void SetDialogText(HWND box, int id, int textId) {
    wchar_t buf[kDialogTextChars] = {};
    SelectTextSection(L"[Dialog]");
    LoadSectionText(buf, kDialogTextChars, textId);
    SetDlgItemTextW(box, id, buf);
}

RECT ChildRect(HWND box, int id) {
    RECT r{};
    GetChildRect(GetDlgItem(box, id), &r);
    return r;
}

// Colour and owner-draw messages shared by the three boxes.
bool SkinMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool skinned, INT_PTR* result) {
    return HandleSkinnedDialogMessage(message, wParam, lParam, skinned, result);
}

// The order matters: the text's size gives the content's extent, this and the button row give the
// window's width, and only then can the buttons be placed.
void LayOutMessageBox(HWND box) {
    bool skinned = IsSkinned(gBox.adapted);
    HWND textControl = GetDlgItem(box, kMessageBoxText);
    // 1. The text's size, with the bold table font of the text control's class.
    RECT text = ChildRect(box, kMessageBoxText);
    HDC dc = GetDC(box);
    // The measuring font has to be the one the control draws with, or the text would be cut or
    // leave a gap. Without a font the device context's own is used.
    HFONT bold = gTableFonts[GetItemSizeClass(box, kMessageBoxText)][2];
    HGDIOBJ oldFont = bold != nullptr ? SelectObject(dc, bold) : nullptr;
    RECT measured{text.left, text.top, text.right, text.top};
    // Nothing is drawn. Without DT_WORDBREAK lines end only at the text's own line feeds and the
    // width grows to the longest; DT_NOPREFIX makes '&' count as an ordinary character.
    DrawTextW(dc, gBox.text, -1, &measured, DT_CALCRECT | DT_NOPREFIX);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    ReleaseDC(box, dc);
    int textWidth = measured.right - measured.left, textHeight = measured.bottom - measured.top;
    MoveWindow(textControl, text.left, text.top, textWidth, textHeight, FALSE);
    // 2. and 3. The content's extent; a short text stands at the middle of the icon.
    RECT icon = ChildRect(box, kMessageBoxIconFrame);
    gBox.contentRight = text.left + textWidth + 10;
    gBox.contentBottom = std::max<int>(text.top + textHeight, icon.bottom);
    if (textHeight < gBox.contentBottom)
        MoveWindow(textControl, text.left, icon.top + (gBox.contentBottom - textHeight) / 2, textWidth, textHeight, FALSE);
    // 4. Button metrics.
    RECT button{};
    GetClientRect(GetDlgItem(box, kMessageBoxFirstButton), &button);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    gBox.buttonWidth = button.right;
    gBox.buttonHeight = button.bottom;
    gBox.gap = gBox.buttonWidth / 6;
    gBox.margin = gBox.buttonWidth / 4;
    int n = gBox.buttonCount;
    // Buttons 90 wide give a gap of 15 and a margin of 22, the quarter rounded down. Two of them
    // need 180 + 15 + 44 = 239.
    gBox.rowWidth = n * gBox.buttonWidth + (n - 1) * gBox.gap + 2 * gBox.margin;
    // 5. The box: the client area holds the content and two button heights; the
    // frame and caption are what the window adds around its client area.
    int clientWidth = std::max(gBox.contentRight, gBox.rowWidth);
    RECT frame{0, 0, clientWidth, gBox.contentBottom + 2 * gBox.buttonHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    // AdjustWindowRectEx moves left and top below 0, so the size is the difference of the edges,
    // not right alone.
    gBox.windowWidth = frame.right - frame.left;
    MoveWindow(box, 0, 0, gBox.windowWidth, frame.bottom - frame.top, FALSE);
    // 6. The buttons, centred in a row below the content.
    const int ids[3] = {kMessageBoxFirstButton, kMessageBoxSecondButton, kMessageBoxThirdButton};
    // Kind 0 labels the first button OK, the others Yes; No and Cancel follow when the count
    // reaches them.
    const int texts[3] = {gBox.buttonKind == 0 ? 41000 : 41003, 41004, 41001};
    int x = (gBox.windowWidth - gBox.rowWidth) / 2 + gBox.margin;
    // The two button heights added to the client area are shared here: with buttons 24 high, 12
    // stay above the row and 12 below.
    int top = gBox.contentBottom + gBox.buttonHeight / 2;
    for (int i = 0; i < 3; ++i) {
        HWND b = GetDlgItem(box, ids[i]);
        // The template holds three buttons; those beyond the count are hidden and get no text.
        if (i >= n) { ShowWindow(b, SW_HIDE); continue; }
        MoveWindow(b, x, top, gBox.buttonWidth, gBox.buttonHeight, FALSE);
        SetDialogText(box, ids[i], texts[i]);
        if (skinned) MakeItemOwnerDrawn(box, ids[i]);
        x += gBox.buttonWidth + gBox.gap;
    }
    // 7. Caption and text.
    SetWindowTextW(box, gBox.caption);
    SetDlgItemTextW(box, kMessageBoxText, gBox.text);
}

// The cases are the icon bits of the Windows MB_ICON styles. Other values give null, and
// DrawBoxIcon then draws nothing.
LPCWSTR IconName(int iconKind) {
    switch (iconKind) {
    case 0x10: return IDI_HAND;
    case 0x20: return IDI_QUESTION;
    case 0x30: return IDI_EXCLAMATION;
    case 0x40: return IDI_ASTERISK;
    default: return nullptr;
    }
}

void DrawBoxIcon(HWND box) {
    LPCWSTR name = IconName(gBox.iconKind);
    if (name == nullptr) return;
    HWND frame = GetDlgItem(box, kMessageBoxIconFrame);
    // The frame control paints itself first; done later, its own painting would wipe out the icon.
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    HICON icon = LoadIconW(nullptr, name);
    RECT r{};
    GetClientRect(frame, &r);
    HDC dc = GetDC(frame);
    // Centres a 32-pixel icon: a frame 40 wide puts it at 4. The icon is a shared system one, so
    // it is not destroyed afterwards.
    DrawIcon(dc, (r.right - 32) / 2, (r.bottom - 32) / 2, icon);
    ReleaseDC(frame, dc);
}

INT_PTR MessageBoxDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    bool skinned = IsSkinned(gBox.adapted);
    INT_PTR result = 0;
    if (SkinMessage(box, message, wParam, lParam, skinned, &result)) return result;
    switch (message) {
    case WM_INITDIALOG:
        gOpenDialogCancel = box;
        LayOutMessageBox(box);
        CenterDialogOnOwner(box);
        return TRUE;
    case WM_PAINT:
        DrawBoxIcon(box);
        return FALSE;
    case WM_COMMAND: {
        // The answers 1, 6 and 7 equal IDOK, IDYES and IDNO, but Cancel gives 0, not IDCANCEL.
        // Escape arrives as IDCANCEL and so gives 0 too, even in a box with OK alone. The -1 marks
        // a command that does not close the box.
        int id = LOWORD(wParam), answer = -1;
        if (id == kMessageBoxFirstButton) answer = gBox.buttonKind == 0 ? 1 : 6;
        else if (id == kMessageBoxSecondButton) answer = 7;
        else if (id == kMessageBoxThirdButton || id == IDCANCEL) answer = 0;
        if (answer < 0) return FALSE;
        gOpenDialogCancel = nullptr;
        EndDialog(box, answer);
        return TRUE;
    }
    default: return FALSE;
    }
}

// Warning and confirmation: centred, skinned in tablet mode, captioned with the product name.
void StartFixedBox(HWND box, int first, int firstText, int second, int secondText) {
    CenterDialogOnOwner(box);
    // Turned on before the texts and the owner-drawn buttons are set; the functions that show
    // these boxes turn it off after closing.
    gDialogSkinActive = 1;
    SetWindowTextW(box, gProductName.c_str());
    SetDialogText(box, first, firstText);
    SetDialogText(box, second, secondText);
}

void FinishFixedBox(HWND box, int first, int second) {
    if (IsTabletMode()) {
        MakeItemOwnerDrawn(box, first);
        MakeItemOwnerDrawn(box, second);
    }
    // Swaps places only: each button keeps its number, so the answers stay the same.
    if (IsDialogButtonOrderMirrored()) SwapItems(box, first, second);
}

INT_PTR WarningBoxDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    if (SkinMessage(box, message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: {
        StartFixedBox(box, IDOK, 41015, IDHELP, 41002);
        wchar_t text[kBoxTextChars] = {};
        LoadText(text, kBoxTextChars, gWarning.textId);
        SetDlgItemTextW(box, kWarningBoxText, text);
        FinishFixedBox(box, IDOK, IDHELP);
        return TRUE;
    }
    case WM_COMMAND:
        // Both ways of closing give the same answer, which ShowWarningBox ignores; Help leaves the
        // box open.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) { EndDialog(box, IDNO); return TRUE; }
        if (LOWORD(wParam) == IDHELP) { ShowHelp(box, gHelpFilePath.c_str(), 1, gWarning.helpTopic); return TRUE; }
        return FALSE;
    case WM_HELP: ShowHelp(box, gHelpFilePath.c_str(), 1, gWarning.helpTopic); return TRUE;
    default: return FALSE;
    }
}

INT_PTR ConfirmationBoxDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    if (SkinMessage(box, message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG: {
        StartFixedBox(box, IDYES, 41003, IDNO, 41004);
        wchar_t text[kBoxTextChars] = {};
        // Selected after StartFixedBox, which loads its button texts from "[Dialog]" and would
        // otherwise leave that section in force. The one selection serves both loads below.
        SelectTextSection(L"[Confirmation messages]");
        LoadSectionText(text, kBoxTextChars, gConfirmation.textId);
        SetDlgItemTextW(box, kConfirmationBoxText, text);
        LoadSectionText(text, kBoxTextChars, gConfirmation.checkTextId);
        SetDlgItemTextW(box, kConfirmationBoxCheck, text);
        SetCheck(box, kConfirmationBoxCheck, gConfirmation.check != nullptr && *gConfirmation.check);
        FinishFixedBox(box, IDYES, IDNO);
        return TRUE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id != IDYES && id != IDNO && id != IDCANCEL) return FALSE;
        // The tick is stored whatever the answer, No and Cancel included, and before the box ends
        // while its control can still be read.
        if (gConfirmation.check != nullptr) *gConfirmation.check = static_cast<std::uint8_t>(IsChecked(box, kConfirmationBoxCheck));
        EndDialog(box, id == IDYES ? IDYES : IDNO);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, int style, bool adapted) {
    // Starts from defaults so that nothing of the previous box's layout or choices remains.
    gBox = MessageBoxState{};
    gBox.text = text != nullptr ? text : L"";
    // Every box is captioned with the product's name; a caller without a caption gets it.
    gBox.caption = caption != nullptr ? caption : gProductName.c_str();
    gBox.adapted = adapted;
    // The style is split as for the Windows message box: 0x24 gives kind 4, icon 0x20 and so two
    // buttons, Yes and No; kind 3 gives three. Remaining kinds get one button.
    gBox.buttonKind = style & 7;
    gBox.iconKind = style & 0x70;
    gBox.buttonCount = gBox.buttonKind == 4 ? 2 : gBox.buttonKind == 3 ? 3 : 1;
    MessageBeep(static_cast<UINT>(gBox.iconKind));
    INT_PTR r;
    if (adapted) {
        r = ShowDialog(gInstance, L"dlgBoiteMessage", owner, MessageBoxDialogProc, IsTabletMode() != 0);
    } else {
        // The plain form bypasses ShowDialog, so the size class is set here before the box is
        // created.
        gDialogSizeClass = 0;
        r = DialogBoxParamW(gInstance, L"dlgBoiteMessage", owner, MessageBoxDialogProc, 0);
    }
    // Cleared here as well, which covers a box that ended without passing through its command
    // handler.
    gOpenDialogCancel = nullptr;
    // A box that could not be created returns DialogBoxParamW's -1 or 0 in the plain form, so
    // callers should compare with the answer they want.
    return static_cast<int>(r);
}

int ShowMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style, bool adapted) {
    gLastMessageBoxTextId = textId;
    // The local buffer may be lent to the box because ShowMessageBox returns only after it has
    // closed. Longer texts are cut to 1023 characters.
    wchar_t text[kBoxTextChars] = {};
    LoadText(text, kBoxTextChars, textId);
    return ShowMessageBox(owner, text, caption, style, adapted);
}

void ShowPlainMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style) {
    gLastMessageBoxTextId = textId;
    wchar_t text[kBoxTextChars] = {};
    LoadText(text, kBoxTextChars, textId);
    // Uses the system's own box and drops its answer, so it suits notices rather than questions.
    MessageBoxW(owner, text, caption, static_cast<UINT>(style));
}

void ShowWarningBox(int textId, int helpTopic) {
    gLastMessageBoxTextId = textId;
    MessageBeep(0x30);
    // Filled before the box opens, since WM_INITDIALOG already reads the text number.
    gWarning = WarningState{textId, helpTopic};
    ShowDialog(gInstance, L"dlgBoiteAvertissement", gMainWindow, WarningBoxDialogProc, IsTabletMode() != 0);
    gDialogSkinActive = 0;
}

int ShowConfirmationBox(int textId, int checkTextId, std::uint8_t* check) {
    gLastMessageBoxTextId = textId;
    MessageBeep(0x30);
    // The pointer is kept for the procedure, so the caller's variable must stay valid until this
    // function returns.
    gConfirmation = ConfirmationState{textId, checkTextId, check};
    INT_PTR r = ShowDialog(gInstance, L"dlgBoiteConfirmation", gMainWindow, ConfirmationBoxDialogProc, IsTabletMode() != 0);
    gDialogSkinActive = 0;
    // A box that could not open is a refusal.
    return r == IDYES ? IDYES : IDNO;
}
