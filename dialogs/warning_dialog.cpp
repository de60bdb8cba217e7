/*
 * Runs a modal dialog about a doubtful bid or card and returns the user's decision to change or
 * keep it. The warning is not passed in but read from globals, as is the phase, auction or card
 * play, which selects texts and help. On each WM_PAINT the dialog procedure has two controls
 * painted directly on their windows. The painters of the upper one work from top to bottom and
 * hand on one layout cursor, each starting where the one before it stopped. gShowPartnerBid,
 * flipped by the toggle button, turns this view from the user's bid to his partner's.
 */
#include "dialogs/warning_dialog.h"

#include <algorithm>
#include <string>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meaning_text.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/user_move_warnings.h"
#include "dialogs/dialog_texts.h"
#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/bid_history.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/card_decks.h"
#include "resources/help_commands.h"
#include "resources/help_topics.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

std::uint8_t gShowPartnerBid = 0;

namespace {

constexpr int kArea = 7500, kFooter = 7501, kConfirm = 7502, kModify = 7503, kPartnerToggle = 7504, kWhere = 7505;
constexpr int kHelp = 9;
constexpr int kHelpTopicAuction = 810, kHelpTopicPlay = 826;
constexpr wchar_t kSection[] = L"[Warnings when bidding]";
constexpr COLORREF kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kGreen = RGB(0, 128, 0);
constexpr int kTextChars = 1024;

std::wstring Text(int id) { return SectionText(kSection, id); }
HBRUSH Stock(int id) { return static_cast<HBRUSH>(GetStockObject(id)); }

// The fonts of one painting: the dialog's, and its bold and underlined forms.
struct DialogFonts {
    // The normal font belongs to the dialog and is not deleted here; the other two are created and
    // deleted by this object.
    HFONT normal = nullptr, bold = nullptr, underlined = nullptr;
    explicit DialogFonts(HWND dialog)
    {
        normal = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
        LOGFONTW description{};
        // Without a font or its description the other two stay null, and Bold() and Underlined()
        // fall back to the normal one.
        if (!normal || !GetObjectW(normal, sizeof description, &description)) return;
        description.lfWeight = FW_BOLD;
        bold = CreateFontIndirectW(&description);
        // The same description serves twice, so the weight must go back or the underlined font
        // would be bold too.
        description.lfWeight = FW_NORMAL;
        description.lfUnderline = 1;
        underlined = CreateFontIndirectW(&description);
    }
    ~DialogFonts()
    {
        if (bold) DeleteObject(bold);
        if (underlined) DeleteObject(underlined);
    }
    // A copy would delete the same two font handles a second time.
    DialogFonts(const DialogFonts&) = delete;
    DialogFonts& operator=(const DialogFonts&) = delete;
    HFONT Bold() const { return bold ? bold : normal; }
    HFONT Underlined() const { return underlined ? underlined : normal; }
};

// The layout cursor of the drawing area: its size, the current top, and one
// text line of the dialog font measured on a blank.
struct Cursor {
    int width = 0, height = 0, y = 0, charWidth = 1, line = 1;
};

// The blank is measured in the font that dc holds at this moment, so the caller must select the
// dialog font first.
Cursor MeasureCursor(HDC dc, HWND item)
{
    Cursor c;
    RECT client{};
    GetClientRect(item, &client);
    c.width = client.right - client.left;
    c.height = client.bottom - client.top;
    SIZE blank{};
    GetTextExtentPoint32W(dc, L" ", 1, &blank);
    // At least one pixel, so that sizes built from the character width or line height do not
    // collapse when the measurement gives nothing.
    c.charWidth = std::max<int>(1, blank.cx);
    c.line = std::max<int>(1, blank.cy);
    return c;
}

SIZE MeasureText(HDC dc, HFONT font, const std::wstring& text)
{
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The old font goes back so that none of the fonts made for this painting is still selected
    // when DialogFonts deletes it.
    SelectObject(dc, old);
    return size;
}

void DrawTextLine(HDC dc, HFONT font, const std::wstring& text, RECT r, COLORREF colour, UINT format)
{
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    // DT_NOPREFIX prints an ampersand as it stands instead of underlining the letter after it.
    DrawTextW(dc, text.c_str(), -1, &r, format | DT_NOPREFIX);
    SelectObject(dc, old);
}

void FillFramed(HDC dc, const RECT& r, HBRUSH fill)
{
    FillRect(dc, &r, fill);
    FrameRect(dc, &r, Stock(BLACK_BRUSH));
}

// A white framed box centred across the area, of that width and height, from the top y.
RECT CentredBox(const Cursor& c, int width, int height)
{
    // Only the rectangle is computed; the caller fills it and moves c.y on. A box wider than the
    // area sticks out evenly: width 120 in an area of 100 gives left -10.
    const int left = (c.width - width) / 2;
    return RECT{left, c.y, left + width, c.y + height};
}

void FillBackground(HDC dc, HWND item, const RECT& client)
{
    if (!IsTabletMode() || !gBarBrush) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // The bar's texture continues under the dialog's controls.
    POINT origin{0, 0};
    // The brush origin is moved back by the control's place in the dialog. For a control at (20,
    // 300) it becomes (-20, -300), so the pattern counts from the dialog's corner and shows no
    // seam at the control's edge.
    MapWindowPoints(item, GetParent(item), &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    FillRect(dc, &client, gBarBrush);
}

// ---- The gauge ----

// The warned card inside a bar: its suit symbol and, in bold and the suit's
// colour, its short name after it (left) or ending against it (right).
void DrawGaugeCard(HDC dc, const DialogFonts& fonts, const RECT& box, int edgeX, bool onLeft)
{
    const int suit = gWarnedCardSuit, slot = gWarnedCardSlot;
    // An invalid card draws nothing, and the gauge appears without it.
    if (!IsValidSuitAndSlot(suit, slot)) return;
    const int sizeClass = std::clamp(static_cast<int>(gBiddingBox.fontClass), 0, 4);
    const SIZE symbol = SuitSymbolSize(suit, sizeClass);
    const std::wstring name = gShortCardNames[slot];
    const SIZE nameSize = MeasureText(dc, fonts.Bold(), name);
    const int middle = (box.top + box.bottom) / 2;
    // The two sides mirror each other. With a symbol 12 wide and a name 20 wide, edge 50 on the
    // left puts the symbol at 50 to 62 and the name at 62 to 82; edge 200 on the right puts the
    // symbol at 188 to 200 and the name at 168 to 188.
    const int symbolX = onLeft ? edgeX : edgeX - symbol.cx;
    DrawSuitSymbol(dc, suit, symbolX, middle - symbol.cy / 2, nullptr, sizeClass);
    const int nameLeft = onLeft ? symbolX + symbol.cx : symbolX - nameSize.cx;
    // The extra pixel at the bottom makes up for halving an odd height: 15 gives 7 above the
    // middle and 8 below.
    const RECT nameRect{nameLeft, middle - nameSize.cy / 2, nameLeft + nameSize.cx, middle + nameSize.cy / 2 + 1};
    DrawTextLine(dc, fonts.Bold(), name, nameRect, gSuitColours[suit], DT_SINGLELINE | DT_LEFT);
}

std::wstring DetailText()
{
    std::wstring detail = Text(GetWarningDetailText(gWarningDetail));
    // kNone means that the warning concerns no suit, and the text stays as it was read.
    if (gWarningSuit != kNone) SubstituteSuitName(detail, gWarningSuit);
    return detail;
}

void DrawGauge(HDC dc, const DialogFonts& fonts, Cursor& c)
{
    // With a line of 16 and an area 300 wide, the box is 40 high and 38 inside its frame. Each bar
    // is 70 percent of that, 26 wide: the left one covers 1 to 27, the right one 273 to 299.
    const RECT box{0, c.y, c.width, c.y + c.line * 5 / 2};
    FillFramed(dc, box, Stock(WHITE_BRUSH));
    const int inner = box.bottom - box.top - 2;
    const int bar = std::max(1, inner * 70 / 100);
    const RECT left{1, box.top + 1, 1 + bar, box.bottom - 1};
    const RECT right{box.right - 1 - bar, box.top + 1, box.right - 1, box.bottom - 1};
    FillRect(dc, &left, GetWarningLevelBrush(gWarningLevel));
    FillRect(dc, &right, GetWarningLevelBrush(gWarningLevel));
    // The card has a place only during card play. It stands beside each bar, two pixels towards
    // the centre.
    if (gCardPlayPhase) {
        DrawGaugeCard(dc, fonts, box, left.right + 2, true);
        DrawGaugeCard(dc, fonts, box, right.left - 2, false);
    }
    // For a box at 0 with a line of 16, the title covers 4 to 20 and the detail 20 to 36. The
    // cursor ends at 48, half a line below the box.
    const int titleTop = c.y + c.line / 4;
    const RECT title{0, titleTop, c.width, titleTop + c.line};
    DrawTextLine(dc, fonts.Bold(), Text(GetWarningTitleText(gWarningTitle, gWarningLevel)), title, kRed,
                 DT_CENTER | DT_SINGLELINE);
    const RECT detail{0, title.bottom, c.width, title.bottom + c.line};
    DrawTextLine(dc, fonts.normal, DetailText(), detail, kBlack, DT_CENTER | DT_SINGLELINE);
    c.y = detail.top + c.line * 7 / 4;
}

void DrawPartnerHeading(HDC dc, const DialogFonts& fonts, Cursor& c)
{
    const std::wstring text = Text(33130) + L" :";
    const SIZE size = MeasureText(dc, fonts.Bold(), text);
    const RECT box = CentredBox(c, size.cx + 4 * c.line, 2 * c.line);
    FillFramed(dc, box, Stock(WHITE_BRUSH));
    DrawTextLine(dc, fonts.Bold(), text, box, kBlack, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Two lines of box and half a line of gap, the same distance that the gauge leaves below
    // itself.
    c.y += c.line * 5 / 2;
}

// ---- The bid ----

bool IsPartnerShown() { return gWarningAboutPartner || gShowPartnerBid; }
// With four seats bidding in turn, the partner's bid lies two places back: position 6 gives 4.
// Positions 0 and 1 give a negative index, which DrawShownBid must reject.
int ShownBidIndex() { return IsPartnerShown() ? gBidPosition - 2 : gBidPosition; }

void DrawSuitBidBadge(HDC dc, const BidRecord& bid, int index, Cursor& c)
{
    const int width = gBadgeSizes.widths[0], height = gBadgeSizes.heights[0];
    const RECT r = CentredBox(c, width, height);
    // The masked drawing needs both bitmaps; if either is missing, a plain framed box takes the
    // badge's place.
    if (gBadgeWhiteBitmaps[0] && gBadgeMaskBitmaps[0]) {
        BlitMasked(dc, gBadgeWhiteBitmaps[0], gBadgeMaskBitmaps[0], r.left, r.top, width, height, false);
    } else {
        FillFramed(dc, r, Stock(WHITE_BRUSH));
    }
    // The table's own bubble painters expect a history entry, so one is filled from the bid record
    // for this call, with its place set to the badge in the dialog.
    BidHistoryEntry entry{};
    entry.player = bid.player;
    entry.code = bid.code;
    entry.value = bid.value;
    entry.bidIndex = index;
    entry.x = r.left;
    entry.y = r.top;
    entry.width = width;
    entry.height = height;
    const RECT content{r.left + gBidBubblePadding, r.top + gBidBubblePadding, r.right - gBidBubblePadding,
                       r.bottom - gBidBubblePadding};
    if (IsCoinchee()) DrawCoincheeBidBubble(dc, entry, content, false);
    else DrawBidBubble(dc, entry, content, false);
    c.y += c.line / 2 + height;
}

void DrawBidName(HDC dc, const DialogFonts& fonts, const BidRecord& bid, Cursor& c)
{
    // A code outside 0 to 9 has no name here and yields an empty box six blanks wide.
    const std::wstring name = bid.code >= 0 && bid.code < 10 ? gBidNames[bid.code] : L"";
    const SIZE size = MeasureText(dc, fonts.Bold(), name);
    // As high as a cell of the bidding box, or higher when the bold font needs it, with a pixel
    // for the frame above and below.
    const int height = std::max<int>(gBiddingBox.cellHeight, size.cy + 2);
    const RECT box = CentredBox(c, size.cx + 6 * c.charWidth, height);
    FillFramed(dc, box, Stock(WHITE_BRUSH));
    DrawTextLine(dc, fonts.Bold(), name, box, kBlack, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    c.y += c.line / 2 + height;
}

void DrawShownBid(HDC dc, const DialogFonts& fonts, Cursor& c)
{
    const int index = ShownBidIndex();
    // Without a bid at that index nothing is drawn and c.y stays, so the meaning box moves up.
    if (index < 0 || index >= kBidRecordCount) return;
    const BidRecord& bid = gBidRecords[index];
    if (IsSuitBid(bid.code) || bid.code == kBidTake) DrawSuitBidBadge(dc, bid, index, c);
    else DrawBidName(dc, fonts, bid, c);
}

// ---- The meaning, as its tooltip gives it ----

std::wstring DescribeShownBid()
{
    wchar_t text[kTextChars] = L"";
    // The user's own bid is described as a proposal. The partner's is looked up in the history by
    // its record index; if no entry matches, the text stays empty and DrawMeaningBox draws no box.
    if (!IsPartnerShown()) {
        DescribeProposedBid(text, kTextChars);
        return text;
    }
    const int index = ShownBidIndex();
    for (int entry = 0; entry < gBidHistoryCount; ++entry)
        if (GetBidHistoryEntryBidIndex(entry) == index) DescribeHistoryBid(text, kTextChars, 6200 + entry);
    return text;
}

void DrawMeaningBox(HDC dc, const DialogFonts& fonts, Cursor& c)
{
    const std::wstring text = DescribeShownBid();
    if (text.empty()) return;
    const bool rtl = gRightToLeft && !IsRtlText(text.c_str());
    const UINT format = rtl ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
    HGDIOBJ old = SelectObject(dc, fonts.normal);
    // DT_CALCRECT draws nothing and only enlarges this rectangle to the size of the text, which
    // the box is then built around.
    RECT measured{0, 0, c.width, 0};
    DrawTextW(dc, text.c_str(), -1, &measured, format | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    // The margin is a third of a line on each side. With a line of 16 it is 5, so a text of 180 by
    // 32 gets a box of 190 by 42. The box grows no wider than the area and no higher than six
    // lines; DrawTextW cuts off what lies beyond.
    const int margin = c.line / 3;
    const int width = std::min<int>(c.width, measured.right - measured.left + 2 * margin);
    const int height = std::min<int>(6 * c.line, measured.bottom - measured.top + 2 * margin);
    const RECT box = CentredBox(c, width, height);
    FillFramed(dc, box, gLightYellowBrush ? gLightYellowBrush : Stock(WHITE_BRUSH));
    const RECT inside{box.left + margin, box.top + margin, box.right - margin, box.bottom - margin};
    DrawTextLine(dc, fonts.normal, text, inside, kBlack, format);
    c.y = box.bottom + c.line / 4;
}

void DrawMeaningCaption(HDC dc, const DialogFonts& fonts, const Cursor& c)
{
    // The caption comes last and takes all the height that is left, wrapping its words within it.
    const RECT r{0, c.y, c.width, c.height};
    // In tablet mode the background is the bar's texture, so the text takes the bar's text colour
    // to stand out from it.
    const COLORREF colour = IsTabletMode() ? gBarTextColour : kBlack;
    DrawTextLine(dc, fonts.Underlined(), Text(IsPartnerShown() ? 33141 : 33140), r, colour, DT_CENTER | DT_WORDBREAK);
}

// ---- Opening ----

// Above South's hand, so that the hand stays in sight.
void KeepAboveSouthHand(HWND dialog)
{
    RECT r{};
    GetWindowRect(dialog, &r);
    // The hand's place is in client coordinates and the dialog's rectangle in screen coordinates;
    // they can be compared only after the conversion.
    POINT handTop{gHandAreas.x[kSouth], gHandAreas.y[kSouth]};
    if (gMainWindow) ClientToScreen(gMainWindow, &handTop);
    // Only the vertical position counts. With the bottom at 700, the hand at 650 and a height of
    // 400, the dialog moves up to top 250 and keeps its left edge and size.
    if (r.bottom <= handTop.y) return;
    const int height = r.bottom - r.top;
    MoveWindowCorrected(dialog, r.left, handTop.y - height, r.right - r.left, height);
}

// Gives kNone when the partner has made no suit bid so far, which IsPartnerToggleOffered treats as
// nothing to show.
int PartnerLastSuitBidKind()
{
    const int index = FindLastSuitBidOfPlayer(gBidPosition, GetPartner(kSouth));
    return index >= 0 ? GetBidMeaningKind(index) : kNone;
}

// A warning about the partner already shows his bid, so there is nothing to switch to. Otherwise
// he needs a suit bid whose meaning kind is none of 0, 10 and 11.
bool IsPartnerToggleOffered()
{
    if (gWarningAboutPartner) return false;
    const int kind = PartnerLastSuitBidKind();
    return kind != 0 && kind != 10 && kind != 11 && kind != kNone;
}

void SetWarningTexts(HWND dialog)
{
    // The three gravity texts are 33000 to 33002. The clamp keeps other levels within them: 0
    // reads 33000 and 5 reads 33002.
    const int gravity = std::clamp(gWarningLevel, 1, 3);
    SetWindowTextW(dialog, (Text(33309) + L" - " + Text(33000 + gravity - 1)).c_str());
    const bool play = gCardPlayPhase != 0;
    SetDlgItemTextW(dialog, kModify, Text(play ? 33015 : 33010).c_str());
    SetDlgItemTextW(dialog, kConfirm, Text(play ? 33016 : 33011).c_str());
    SetDlgItemTextW(dialog, kPartnerToggle, Text(33012).c_str());
    SetItemSectionText(dialog, kHelp, L"[Dialog]", 41002);
    SetDlgItemTextW(dialog, kWhere, Text(33014).c_str());
}

void InitWarningDialog(HWND dialog)
{
    gOpenDialogOk = dialog;
    CenterDialogOnOwner(dialog);
    // Must follow the centring, which would otherwise put the dialog back over the hand.
    KeepAboveSouthHand(dialog);
    gDialogSkinActive = 1;
    // Reset at each opening, so that a partner view left on in the last warning does not carry
    // over, and the button starts unchecked to match.
    gShowPartnerBid = 0;
    SetWarningTexts(dialog);
    SetCheck(dialog, kPartnerToggle, false);
    ShowItem(dialog, kPartnerToggle, IsPartnerToggleOffered());
    if (IsTabletMode())
        for (int id : {kModify, kConfirm, kPartnerToggle, kHelp}) MakeItemOwnerDrawn(dialog, id);
    if (IsDialogButtonOrderMirrored()) {
        SwapItems(dialog, kModify, kHelp);
        SwapItems(dialog, kConfirm, kPartnerToggle);
    }
    // The FALSE returned for WM_INITDIALOG lets this focus stand.
    SetFocus(GetDlgItem(dialog, kModify));
}

void OpenWarningHelp(HWND dialog)
{
    int topic = GetSituationHelpTopic(true);
    // Topic 0 means that no help exists for the situation; the general page of the current phase
    // is opened instead.
    if (topic == 0) topic = gCardPlayPhase ? kHelpTopicPlay : kHelpTopicAuction;
    ShowHelp(dialog, gHelpFilePath.c_str(), 1, topic);
}

// Clears the handle set by InitWarningDialog before the window goes, so gOpenDialogOk does not
// name a closed dialog.
void CloseWarningDialog(HWND dialog, int result)
{
    gOpenDialogOk = nullptr;
    EndDialog(dialog, result);
}

bool OnWarningCommand(HWND dialog, int id)
{
    switch (id) {
    case kConfirm: CloseWarningDialog(dialog, 0); return true;
    // Escape and the window's close box arrive as IDCANCEL. Only the confirm button lets the
    // doubtful move stand.
    case kModify:
    case IDOK:
    case IDCANCEL: CloseWarningDialog(dialog, 1); return true;
    case kPartnerToggle:
        gShowPartnerBid = gShowPartnerBid ? 0 : 1;
        SetCheck(dialog, kPartnerToggle, gShowPartnerBid != 0);
        // Only the upper control depends on the toggle, so the footer needs no new painting.
        DrawWarningArea(dialog);
        return true;
    case kHelp: OpenWarningHelp(dialog); return true;
    default: return false;
    }
}

void OnWarningDrawItem(const DRAWITEMSTRUCT* item)
{
    // The toggle needs its own call because its picture shows whether it is pressed in, which is
    // kept in gShowPartnerBid.
    if (item->CtlID == kPartnerToggle) DrawSkinnedButton(item, 1, gShowPartnerBid);
    else OnSkinnedDrawItem(item);
}

INT_PTR WarningDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog's own cases come before the shared skin handler. In the other order that handler
    // could take WM_DRAWITEM first, and the toggle would lose its pressed look.
    switch (message) {
    case WM_INITDIALOG: InitWarningDialog(dialog); return FALSE;
    case WM_COMMAND: return OnWarningCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: OpenWarningHelp(dialog); return TRUE;
    case WM_DRAWITEM: OnWarningDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_PAINT:
        DrawWarningArea(dialog);
        DrawWarningFooter(dialog);
        // The drawing went to the child controls, not to the dialog window. FALSE leaves the
        // dialog's own painting to the dialog manager, which also ends the paint request.
        return FALSE;
    default: break;
    }
    INT_PTR result = 0;
    if (HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    return FALSE;
}

}  // namespace

void DrawWarningArea(HWND dialog)
{
    HWND item = GetDlgItem(dialog, kArea);
    if (!item) return;
    // The control first paints itself at once. Otherwise its pending paint would come later and
    // wipe out what is drawn here.
    InvalidateRect(item, nullptr, TRUE);
    UpdateWindow(item);
    HDC dc = GetDC(item);
    if (!dc) return;
    const DialogFonts fonts(dialog);
    HGDIOBJ old = SelectObject(dc, fonts.normal);
    Cursor c = MeasureCursor(dc, item);
    FillBackground(dc, item, RECT{0, 0, c.width, c.height});
    // The heading replaces the gauge only in the toggled view. A warning that itself concerns the
    // partner keeps the gauge, although the bid and meaning below are already his.
    if (gShowPartnerBid) DrawPartnerHeading(dc, fonts, c);
    else DrawGauge(dc, fonts, c);
    DrawShownBid(dc, fonts, c);
    DrawMeaningBox(dc, fonts, c);
    DrawMeaningCaption(dc, fonts, c);
    SelectObject(dc, old);
    ReleaseDC(item, dc);
}

void DrawWarningFooter(HWND dialog)
{
    HWND item = GetDlgItem(dialog, kFooter);
    if (!item) return;
    InvalidateRect(item, nullptr, TRUE);
    UpdateWindow(item);
    HDC dc = GetDC(item);
    if (!dc) return;
    const DialogFonts fonts(dialog);
    HGDIOBJ old = SelectObject(dc, fonts.normal);
    Cursor c = MeasureCursor(dc, item);
    FillBackground(dc, item, RECT{0, 0, c.width, c.height});
    const std::wstring text = Text(gCardPlayPhase ? 33133 : 33131);
    const SIZE size = MeasureText(dc, fonts.Bold(), text);
    // The cursor still stands at 0, so the box fills the whole height of the control.
    const RECT box = CentredBox(c, size.cx + 6 * c.charWidth, c.height);
    FillFramed(dc, box, Stock(WHITE_BRUSH));
    DrawTextLine(dc, fonts.Bold(), text, box, kGreen, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(item, dc);
}

int ShowWarningDialog()
{
    const INT_PTR result =
        ShowDialog(nullptr, L"dlgAvertissementFiabilite", gMainWindow, WarningDialogProc, IsTabletMode() != 0);
    // A dialog that could not open changes nothing.
    return result == 1 ? 1 : 0;
}
