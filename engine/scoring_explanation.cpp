/*
 * Rebuilds the score of the current deal as a list of text lines and draws that list into a
 * window. BuildScoringExplanation first settles which column or columns to show, then fills a
 * Builder by one of two layouts, general or bid points only. The steps run in the order of the
 * arithmetic: a step formats its value and then updates gExplainRunningTotal, from which the next
 * one continues. Painting rebuilds the lines and relies on gExplainColumn as the build left it.
 * The scores themselves are only read here, never changed.
 */
#include "engine/scoring_explanation.h"

#include <algorithm>
#include <cwchar>

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "shell/dialog_toolkit.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"

const int kExplainGeneralSpacing[15] = {15, 35, 20, 20, 30, 30, 20, 30, 30, 30, 30, 30, 20, 20, 30};
const int kExplainBidPointsSpacing[7] = {15, 35, 20, 30, 30, 30, 30};

int gExplainColumn = 2;
int gExplainRunningTotal[2] = {0, 0};

namespace {

// Whatever is not East-West counts as North-South, so the result is always 0 or 1 and can index
// the team arrays.
int TakerTeam() { return gTakerTeam == kTeamEastWest ? kTeamEastWest : kTeamNorthSouth; }
bool IsDoubled() { return gDoubleState == kBidDouble || gDoubleState == kBidRedouble; }
bool BidPointsLayout() { return IsCoinchee() && gRuleOptions.scoreBidPointsOnly.current; }
// The melds are counted with the points before the multipliers whenever the
// scoring multiplies them too: always in coinchée, in moderne with the
// option, and in the other variants with the option when a multiplier
// applies (the scoring reads the option in every variant).
bool MeldsMultiplied()
{
    if (IsCoinchee()) return true;
    if (!gRuleMultiplyMelds.current) return false;
    return IsModernBelote() || IsDoubled() || gTrump == kNoTrump || gTrump == kAllTrump;
}

std::wstring Label(int id)
{
    // Reads from the section currently selected, so it works only between the SelectTextSection
    // and ClearTextSection calls of BuildScoringExplanation.
    wchar_t buf[160];
    LoadSectionText(buf, 160, id);
    return buf;
}

std::wstring Num(const wchar_t* format, int a)
{
    wchar_t buf[64];
    std::swprintf(buf, 64, format, a);
    return buf;
}

// A multiplier line's value; right to left it reads from the other end.
std::wstring Times(int factor, int total, bool bidPoints)
{
    wchar_t buf[64];
    // With factor 3 and total 162 this gives "(3 * 162) 486 =", against "162 x 3 = 486" from left
    // to right.
    if (gRightToLeft) std::swprintf(buf, 64, bidPoints ? L"(%d x %d) %d =" : L"(%d * %d) %d =", factor, total, total * factor);
    else std::swprintf(buf, 64, L"%d x %d = %d", total, factor, total * factor);
    return buf;
}

// One line, values for the columns shown: both teams, or the single team
// given the sum of both teams' amounts (a litige keeps the column's own).
struct Builder {
    std::vector<ExplainLine> lines;
    // Both flags are fixed when the Builder is created, so gExplainColumn has to be decided before
    // that.
    bool single = gExplainColumn != 2;
    bool litige = gDealResult == kDealLitige;

    int Amount(const int pair[2], int team) const
    {
        // In a single column that takes everything, card points of 100 and 52 come back as 152
        // whichever team is asked for. With two columns, or in a litige, the team gets only its
        // own 100 or 52.
        if (!single || litige) return pair[team];
        return pair[0] + pair[1];
    }
    std::wstring Suffix(const int pair[2]) const
    {
        // Initials are needed only where one column holds points that came from the other team.
        // With column 0 and the pair {0, 20} the label gets team 1's initials, with {50, 20} those
        // of both teams, and with {50, 0} none.
        if (!single || litige) return L"";
        const int team = gExplainColumn, other = 1 - team;
        if (pair[team] && pair[other]) return gBothTeamsInitialsSuffix;
        if (pair[other]) return gTeamInitialsSuffix[other];
        return L"";
    }
    ExplainLine& Add(int line, int labelId, std::wstring suffix = L"", bool bold = false)
    {
        // The label is loaded at once, while the text section is selected; id 0 leaves it empty
        // and drops the suffix. The reference returned is good only until the next Add, since
        // push_back may move the lines, so callers fill in the values before adding another line.
        lines.push_back({line, labelId, labelId ? Label(labelId) + suffix : L"", {L"", L""}, bold, 0});
        return lines.back();
    }
    template <class F> void ForColumns(F f)
    {
        // With a single column f runs once, for gExplainColumn, and the other team's value stays
        // empty and its running total stays 0.
        for (int team = 0; team < 2; ++team)
            if (!single || team == gExplainColumn) f(team);
    }
};

int Points(int team) { return gCardPointsWon[team] + gLastTrickBonus[team]; }

// The contract points of the taker's team, as the scoring counts them for
// the points of the column: the difference the taker's share makes to the
// score (the contract value, plus the capot bonus when due, rounded).
int ContractBonus(const Builder& b)
{
    if (!IsValueBid(gContractValue)) return 0;
    const int t = TakerTeam();
    // When one team takes everything, both teams' points and melds are put together against 0 for
    // the opponents, matching the sums shown in the column. Otherwise the taker's own figures are
    // used.
    const bool together = b.single && !b.litige;
    const int points = together ? Points(0) + Points(1) : Points(t);
    const int opponents = together ? 0 : Points(1 - t);
    const int melds = together ? gMeldPoints[0] + gMeldPoints[1] : gMeldPoints[t];
    // The two calls differ only in the last argument, so all that is common to both cancels out
    // and the taker's share remains. If they gave 260 and 160, the contract would be worth 100.
    int bonus = ComputeDealScore(gTrump, gContractValue, gDoubleState, points, opponents, melds, true) -
                ComputeDealScore(gTrump, gContractValue, gDoubleState, points, opponents, melds, false);
    // The defence of a failed 250 scores its forfeit without the capot bonus.
    if (together && gContractValue == 20 && gExplainColumn != t && !IsDoubled() && points == 252)
        bonus -= gRuleBidCapotBonus.current;
    return bonus;
}

void AddMultiplier(Builder& b, int line, int labelId, int factor, bool bidPoints = false)
{
    ExplainLine& l = b.Add(line, labelId);
    l.rule = 1;
    b.ForColumns([&](int team) {
        // The text has to be made before the multiplication, because Times shows the old total as
        // well as the product: 160 doubled reads "160 x 2 = 320", and 320 is then stored.
        l.values[team] = Times(factor, gExplainRunningTotal[team], bidPoints);
        gExplainRunningTotal[team] *= factor;
    });
}

void AddPointsScored(Builder& b, int line)
{
    ExplainLine& scored = b.Add(line, 50313, L"", true);
    scored.rule = 2;
    b.ForColumns([&](int team) { scored.values[team] = Num(L"= %d", gExplainRunningTotal[team]); });
}

void BuildGeneral(Builder& b)
{
    const bool coinchee = IsCoinchee();
    ExplainLine& names = b.Add(0, 0, L"", true);
    b.ForColumns([&](int team) { names.values[team] = gTeamNames[team]; });

    ExplainLine& cards = b.Add(1, 50300, b.Suffix(gCardPointsWon));
    b.ForColumns([&](int team) {
        // Both amounts are spelled out only when one column receives points from both teams, as in
        // "100 + 52 = 152". Otherwise a plain number is enough, and zero is left blank.
        if (b.single && !b.litige && gCardPointsWon[0] && gCardPointsWon[1]) {
            wchar_t buf[64];
            const int sum = gCardPointsWon[0] + gCardPointsWon[1];
            if (gRightToLeft) std::swprintf(buf, 64, L"= %d (%d + %d)", sum, gCardPointsWon[1], gCardPointsWon[0]);
            else std::swprintf(buf, 64, L"%d + %d = %d", gCardPointsWon[0], gCardPointsWon[1], sum);
            cards.values[team] = buf;
        } else if (b.Amount(gCardPointsWon, team)) {
            cards.values[team] = Num(L"%d", b.Amount(gCardPointsWon, team));
        }
        // This assignment starts the running total; the steps after it add to it, multiply it or
        // replace it.
        gExplainRunningTotal[team] = b.Amount(gCardPointsWon, team);
    });

    // The two teams' bonuses are added so that the capot label is chosen whichever team holds the
    // 100.
    const bool capotBonus = gLastTrickBonus[0] + gLastTrickBonus[1] == 100;
    ExplainLine& bonus = b.Add(2, capotBonus ? 50314 : 50301, b.Suffix(gLastTrickBonus));
    b.ForColumns([&](int team) {
        const int v = b.Amount(gLastTrickBonus, team);
        if (v > 0) bonus.values[team] = Num(L"+ %d", v);
        gExplainRunningTotal[team] += v;
    });

    const bool anyMelds = gMeldPoints[0] || gMeldPoints[1];
    // Here the melds go in ahead of the multipliers. Without any melds the line is left out
    // altogether, and no gap remains, because the painter advances only for lines that are
    // present.
    if (MeldsMultiplied() && anyMelds) {
        ExplainLine& melds = b.Add(3, coinchee ? 50302 : 50311, b.Suffix(gMeldPoints));
        b.ForColumns([&](int team) {
            const int v = b.Amount(gMeldPoints, team);
            if (v > 0) melds.values[team] = Num(L"+ %d", v);
            gExplainRunningTotal[team] += v;
        });
    }
    ExplainLine& total = b.Add(MeldsMultiplied() ? 4 : 5, MeldsMultiplied() ? 50303 : 50304);
    total.rule = 2;
    b.ForColumns([&](int team) { total.values[team] = Num(L"= %d", gExplainRunningTotal[team]); });

    if (gRuleOptions.rounding.current != 0) {
        ExplainLine& rounded = b.Add(6, 50305);
        rounded.rule = 2;
        b.ForColumns([&](int team) {
            // The rounded points replace the running total instead of adding to it, so melds
            // already counted above have to be put back in on the next line. A single column
            // outside a litige takes the rounding of all the points, the other cases that of the
            // team.
            int v = b.single && !b.litige ? RoundAllPoints() : RoundTeamPoints(team);
            if (MeldsMultiplied()) v += b.Amount(gMeldPoints, team);
            if (v > 0) rounded.values[team] = Num(L"= %d", v);
            // Stored even when it is zero and nothing is shown, so that the later steps start from
            // the rounded figure.
            gExplainRunningTotal[team] = v;
        });
    }
    // Coinchée scores no-trump and all-trump without a multiplier.
    if (gTrump == kNoTrump && !coinchee) AddMultiplier(b, 7, 50306, 2);
    if (gTrump == kAllTrump && !coinchee) AddMultiplier(b, 8, 50307, 3);
    // Multipliers build on one another through the running total: outside coinchée, 160 at
    // no-trump becomes 320, and a double then makes it 640.
    if (gDoubleState == kBidDouble) AddMultiplier(b, 9, 50308, 2);
    if (gDoubleState == kBidRedouble) {
        // A redouble is worth 4 in coinchée and 3 in the other variants, each with its own label
        // and layout line.
        if (coinchee) AddMultiplier(b, 11, 50310, 4);
        else AddMultiplier(b, 10, 50309, 3);
    }
    // Melds that are not multiplied must come after all the multipliers, or they would be
    // multiplied with the rest. Unlike the earlier meld line, this one is added even when there
    // are no melds, with its value blank.
    if (!MeldsMultiplied()) {
        ExplainLine& melds = b.Add(12, 50311, b.Suffix(gMeldPoints));
        b.ForColumns([&](int team) {
            const int v = b.Amount(gMeldPoints, team);
            if (v > 0) melds.values[team] = Num(L"+ %d", v);
            gExplainRunningTotal[team] += v;
        });
    }
    if (coinchee) {
        // The contract points are the taker's team's; a defence that takes
        // everything names them as the other team's.
        const int bonus = ContractBonus(b);
        std::wstring suffix;
        if (b.single && !b.litige && TakerTeam() != gExplainColumn && bonus > 0)
            suffix = gTeamInitialsSuffix[TakerTeam()];
        ExplainLine& contract = b.Add(13, 50312, suffix);
        b.ForColumns([&](int team) {
            // With two columns only the taker's team gets the contract points. A single column
            // gets them even when it belongs to the defence.
            if (!b.single && team != TakerTeam()) return;
            if (bonus > 0) contract.values[team] = Num(L"+ %d", bonus);
            gExplainRunningTotal[team] += bonus;
        });
    }
    AddPointsScored(b, 14);
}

void BuildBidPoints(Builder& b)
{
    ExplainLine& names = b.Add(0, 0, L"", true);
    b.ForColumns([&](int team) { names.values[team] = gTeamNames[team]; });
    // A contract lost only on "always score more" still reached its value:
    // the forfeit does not replace it.
    const int contractValue = GetContractValue(gContractValue - kBidValueFirst);
    // The forfeit of 162 needs the option, a value code below 20, a lost deal and a total short of
    // the contract. A contract of 100 lost with 90 points shows 162; lost with 110 points it still
    // shows 100.
    const bool forfeit = gRuleOptions.downCosts162.current && gContractValue < 20 && gDealResult == kDealDown &&
                         contractValue > gDealTotals[TakerTeam()];
    const int value = forfeit ? 162 : contractValue;
    ExplainLine& contract = b.Add(1, forfeit ? 50316 : 50312);
    b.ForColumns([&](int team) {
        contract.values[team] = Num(L"%d", value);
        gExplainRunningTotal[team] = value;
    });
    if (gRuleOptions.rounding.current != 0) {
        ExplainLine& rounded = b.Add(2, 50305);
        b.ForColumns([&](int team) {
            gExplainRunningTotal[team] = RoundPoints(gTrump, value, 0);
            rounded.values[team] = Num(L"%d", gExplainRunningTotal[team]);
        });
    }
    if (gDoubleState == kBidDouble) AddMultiplier(b, 3, 50308, 2, true);
    if (gDoubleState == kBidRedouble) AddMultiplier(b, 4, 50310, 4, true);
    const int capotBonus = gRuleBidCapotBonus.current;
    // The defence gets the bonus only if the contract was doubled or redoubled. It is added after
    // the multipliers, so it is not multiplied itself.
    if (capotBonus >= 1 && gContractValue >= 20 && (gExplainColumn == TakerTeam() || IsDoubled())) {
        ExplainLine& capot = b.Add(5, 50315);
        b.ForColumns([&](int team) {
            capot.values[team] = Num(L"+ %d", capotBonus);
            gExplainRunningTotal[team] += capotBonus;
        });
    }
    AddPointsScored(b, 6);
}

}  // namespace

int IsBidPointsExplanation() { return BidPointsLayout() ? 1 : 0; }

int DecideExplainColumn()
{
    const bool made = gDealResult == kDealMade;
    // Two columns are kept only for a made contract, not doubled, in the general layout. Anything
    // else goes to one team: the taker's when the deal is made, otherwise the defence, and a
    // litige counts as not made. If East-West took and went down, the result is 0.
    if (!BidPointsLayout() && made && !IsDoubled()) return 2;
    return made ? TakerTeam() : 1 - TakerTeam();
}

std::vector<ExplainLine> BuildScoringExplanation()
{
    // The order matters: Builder reads the column when it is created, the totals must not carry
    // over from an earlier build, and the labels need their text section selected.
    gExplainColumn = DecideExplainColumn();
    gExplainRunningTotal[0] = gExplainRunningTotal[1] = 0;
    SelectTextSection(L"[Explain scoring (Belote)]");
    Builder b;
    if (BidPointsLayout()) BuildBidPoints(b);
    else BuildGeneral(b);
    ClearTextSection();
    return b.lines;
}

namespace {

// A rule above a value, ending at the value's right edge.
void DrawRule(HDC dc, int right, int width, int y, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, right - width, y, nullptr);
    LineTo(dc, right, y);
    // The old pen goes back first, because GDI does not delete a pen still selected into a device
    // context.
    SelectObject(dc, old);
    DeleteObject(pen);
}

int ValueRight(int team, int width, int middle, int valueWidth, int gap)
{
    // Two columns sit at the outer edges; a single one sits beside the middle, with the label
    // across from it. With width 600, value width 150 and gap 20, the right edges are 170 and 580
    // for two columns, and 280 or 470 for a single one.
    if (gExplainColumn == 2) return team == 0 ? valueWidth + gap : width - gap;
    return team == 0 ? middle - gap : middle + valueWidth + gap;
}

}  // namespace

void PaintScoringExplanation(HWND window)
{
    if (!window) return;
    // Building also sets gExplainColumn, which the positions and colours below depend on, so it
    // has to come before them.
    const std::vector<ExplainLine> lines = BuildScoringExplanation();
    const int* spacing = IsBidPointsExplanation() ? kExplainBidPointsSpacing : kExplainGeneralSpacing;
    const int spacingCount = IsBidPointsExplanation() ? 7 : 15;
    HDC dc = GetDC(window);
    if (!dc) return;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, gScorePanelColourByMode[gTabletMode ? 1 : 0]);
    // The font belongs to the parent window and is only borrowed; the bold copy made from it is
    // the one deleted at the end.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetParent(window), WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    // The team names and the points scored stand out in bold.
    HFONT bold = nullptr;
    LOGFONTW description{};
    if (font && GetObjectW(font, sizeof description, &description)) {
        description.lfWeight = FW_BOLD;
        bold = CreateFontIndirectW(&description);
    }
    const int width = client.right - client.left, middle = width / 2;
    SIZE valueSize{0, 0}, gapSize{0, 0};
    // The sample stands for a wide sum and fixes the column width, so values of different lengths
    // share one right edge.
    GetTextExtentPoint32W(dc, L"999 + 999 = 99999", 17, &valueSize);
    GetTextExtentPoint32W(dc, L"    ", 4, &gapSize);
    const int valueWidth = valueSize.cx, gap = gapSize.cx, lineHeight = std::max<int>(valueSize.cy, 12);
    const COLORREF kColumnColours[2] = {RGB(255, 0, 0), RGB(0, 0, 0)};
    int y = 0;
    for (const ExplainLine& l : lines) {
        // Spacing goes by the line's layout number, not its place in the list; a number outside
        // the table advances 20. In the general layout with size class 0, the first two lines
        // start at 15 and 50.
        const int step = l.line >= 0 && l.line < spacingCount ? spacing[l.line] : 20;
        y += step + 5 * gDialogSizeClass;
        RECT labelRect{0, y, width, y + lineHeight};
        if (gExplainColumn == 0) labelRect.left = middle;
        if (gExplainColumn == 1) labelRect.right = middle;
        if (font) SelectObject(dc, l.bold && bold ? bold : font);
        SetTextColor(dc, gExplainColumn == 2 ? RGB(0, 0, 0) : kColumnColours[gExplainColumn]);
        DrawTextW(dc, l.label.c_str(), -1, &labelRect,
                  (gExplainColumn == 2 ? DT_CENTER : gExplainColumn == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE);
        for (int team = 0; team < 2; ++team) {
            // An empty value also skips its rule, so no stroke is left standing alone.
            if (l.values[team].empty()) continue;
            const int right = ValueRight(team, width, middle, valueWidth, gap);
            if (l.rule) DrawRule(dc, right, l.rule == 1 ? valueWidth : valueWidth * 2 / 3, y - 2, kColumnColours[team]);
            RECT r{right - valueWidth, y, right, y + lineHeight};
            SetTextColor(dc, kColumnColours[team]);
            DrawTextW(dc, l.values[team].c_str(), -1, &r, DT_RIGHT | DT_SINGLELINE);
        }
    }
    // The last line may have left the bold font selected, so the old font is restored before the
    // bold one is deleted.
    if (oldFont) SelectObject(dc, oldFont);
    if (bold) DeleteObject(bold);
    ReleaseDC(window, dc);
}
