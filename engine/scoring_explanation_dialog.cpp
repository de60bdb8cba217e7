// The dialog that shows how the points of the last deal were counted: the
// contract, the taker and the result, and the explanation in frame 510.
#include "engine/scoring_explanation.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/score_panel.h"
#include "engine/scoring.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/help_commands.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

constexpr int kExplanationFrame = 510;
constexpr int kContractValueItem = 511, kTakerNameItem = 512, kResultWordItem = 513;
constexpr int kContractLabel = 514, kTakerLabel = 515, kResultLabel = 516, kDoubleItem = 517;
constexpr int kHelpButton = 9;

std::wstring Section(const wchar_t* section, int id)
{
    // Selects and clears the section around a single load, so this must not be called while
    // another section is meant to stay selected.
    wchar_t buf[160] = L"";
    SelectTextSection(section);
    LoadSectionText(buf, 160, id);
    ClearTextSection();
    return buf;
}

// "80 Pique" with the suit put in and its first "80" replaced by the
// contract's points.
std::wstring CoincheeContractText()
{
    wchar_t buf[80] = L"";
    LoadTextWithSuit(buf, 80, gTrump, 31212);
    std::wstring text = buf;
    const std::wstring points = std::to_wstring(GetBidValuePoints(gContractValue - kBidValueFirst));
    // For a contract of 110, "80 Pique" becomes "110 Pique". A text without "80" is left as it is.
    const size_t at = text.find(L"80");
    if (at != std::wstring::npos) text.replace(at, 2, points);
    return text;
}

std::wstring ContractText()
{
    // No-trump and all-trump have complete names of their own and are dealt with before the range
    // test, so that only suits 0 to 3 reach the texts with a suit put in.
    if (gTrump == kNoTrump || gTrump == kAllTrump) return gLongTrumpNames[gTrump];
    if (gTrump < 0 || gTrump > 3) return L"";
    if (IsCoinchee()) return CoincheeContractText();
    wchar_t buf[80] = L"";
    LoadTextWithSuit(buf, 80, gTrump, 31210);
    return buf;
}

int HelpTopic()
{
    // The option for scoring only the points bid matters in coinchée alone, so it is read only
    // there.
    if (IsCoinchee()) return gRuleScoreBidPointsOnly.current ? 514 : 513;
    if (IsModernBelote()) return 511;
    return 510;
}

void FillTexts(HWND dialog)
{
    SetDlgItemTextW(dialog, kContractLabel, (std::wstring(gTextContract) + gLabelColon).c_str());
    SetDlgItemTextW(dialog, kTakerLabel,
                    (std::wstring(IsCoinchee() ? gTextDeclarer : gTextTaker) + gLabelColon).c_str());
    SetDlgItemTextW(dialog, IDOK, Section(L"[Dialog]", 41000).c_str());
    SetDlgItemTextW(dialog, kHelpButton, Section(L"[Dialog]", 41002).c_str());
    std::wstring caption = Section(L"[Play]", 40079);
    // The text carries an ampersand as a menu-style shortcut mark, which a title bar would show as
    // a plain character.
    if (const size_t amp = caption.find(L'&'); amp != std::wstring::npos) caption.erase(amp, 1);
    SetWindowTextW(dialog, caption.c_str());
    SetDlgItemTextW(dialog, kResultLabel, (Section(L"[Explain scoring]", 50000) + gLabelColon).c_str());
    SetDlgItemTextW(dialog, kContractValueItem, ContractText().c_str());
    const wchar_t* doubled = gDoubleState == kBidDouble ? gTextDoubled : gDoubleState == kBidRedouble ? gTextRedoubled : L"";
    SetDlgItemTextW(dialog, kDoubleItem, doubled);
    // The taker is checked before indexing, so a deal without one shows an empty name.
    SetDlgItemTextW(dialog, kTakerNameItem, gTaker >= 0 && gTaker < 4 ? gPlayerNames[gTaker].c_str() : L"");
    // A made capot takes precedence over the ordinary result word. The mask keeps the index within
    // 0 to 3, the range of the four deal results.
    const wchar_t* result = IsMadeCapot() ? gTextMadeCapotShort : gResultWords[gDealResult & 3];
    SetDlgItemTextW(dialog, kResultWordItem, result);
}

INT_PTR ScoringDetailDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // In tablet mode the dialog takes the table's colours and draws its buttons in them.
    const bool skinned = IsTabletMode() != 0;
    INT_PTR result = 0;
    // The skin handler sees messages first, and what it handles never reaches the switch below.
    if (HandleSkinnedDialogMessage(message, wParam, lParam, skinned, &result)) return result;
    switch (message) {
    case WM_INITDIALOG:
        // Holds the dialog's handle while it is open; the closing branch resets it before
        // EndDialog.
        gOpenDialogOk = dialog;
        CenterDialogOnTable(dialog);
        FillTexts(dialog);
        if (skinned)
            for (int id : {static_cast<int>(IDOK), kHelpButton}) MakeItemOwnerDrawn(dialog, id);
        return TRUE;
    case WM_PAINT: {
        HWND frame = GetDlgItem(dialog, kExplanationFrame);
        // The frame is made to paint itself at once, before the explanation is drawn over it. Left
        // pending, its own painting would come later and wipe out the lines.
        InvalidateRect(frame, nullptr, TRUE);
        UpdateWindow(frame);
        PaintScoringExplanation(frame);
        // FALSE passes the message on to the default dialog handling, which validates the dialog's
        // update region; otherwise Windows would keep sending WM_PAINT.
        return FALSE;
    }
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, HelpTopic()); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kHelpButton) {
            ShowHelp(dialog, gHelpFilePath.c_str(), 1, HelpTopic());
            return TRUE;
        }
        // IDCANCEL also arrives from the Escape key, so that way of closing clears the stored
        // handle too.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            gOpenDialogOk = nullptr;
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR OpenScoringExplanationDialog()
{
    return ShowDialog(gInstance, L"dlgDetailCalcul", gMainWindow, ScoringDetailDialogProc, gTabletMode);
}
