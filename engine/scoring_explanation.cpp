#include "engine/scoring_explanation.h"

#include <algorithm>
#include <cwchar>

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"

int gExplainColumn = 2;
int gExplainRunningTotal[2] = {0, 0};

namespace {

int TakerTeam() { return gTakerTeam == kTeamEastWest ? kTeamEastWest : kTeamNorthSouth; }
bool IsDoubled() { return gDoubleState == kBidDouble || gDoubleState == kBidRedouble; }
bool BidPointsLayout() { return IsCoinchee() && gRuleOptions.scoreBidPointsOnly.current; }
bool MeldsMultiplied() { return IsCoinchee() || (IsModernBelote() && gRuleMultiplyMelds.current); }

std::wstring Label(int id)
{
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

std::wstring Times(int factor, int total)
{
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%d x %d = %d", total, factor, total * factor);
    return buf;
}

// One line, values for the columns shown: both teams, or the single team
// given the sum of both teams' amounts (a litige keeps the column's own).
struct Builder {
    std::vector<ExplainLine> lines;
    bool single = gExplainColumn != 2;
    bool litige = gDealResult == kDealLitige;

    int Amount(const int pair[2], int team) const
    {
        if (!single || litige) return pair[team];
        return pair[0] + pair[1];
    }
    std::wstring Suffix(const int pair[2]) const
    {
        if (!single || litige) return L"";
        const int team = gExplainColumn, other = 1 - team;
        if (pair[team] && pair[other]) return gBothTeamsInitialsSuffix;
        if (pair[other]) return gTeamInitialsSuffix[other];
        return L"";
    }
    ExplainLine& Add(int line, int labelId, std::wstring suffix = L"", bool bold = false)
    {
        lines.push_back({line, labelId, labelId ? Label(labelId) + suffix : L"", {L"", L""}, bold});
        return lines.back();
    }
    template <class F> void ForColumns(F f)
    {
        for (int team = 0; team < 2; ++team)
            if (!single || team == gExplainColumn) f(team);
    }
};

void AddMultiplier(Builder& b, int line, int labelId, int factor)
{
    ExplainLine& l = b.Add(line, labelId);
    b.ForColumns([&](int team) {
        l.values[team] = Times(factor, gExplainRunningTotal[team]);
        gExplainRunningTotal[team] *= factor;
    });
}

void BuildGeneral(Builder& b)
{
    const bool coinchee = IsCoinchee();
    ExplainLine& names = b.Add(0, 0, L"", true);
    b.ForColumns([&](int team) { names.values[team] = gTeamNames[team]; });

    ExplainLine& cards = b.Add(1, 50300, b.Suffix(gCardPointsWon));
    b.ForColumns([&](int team) {
        if (b.single && !b.litige && gCardPointsWon[0] && gCardPointsWon[1]) {
            wchar_t buf[64];
            std::swprintf(buf, 64, L"%d + %d = %d", gCardPointsWon[0], gCardPointsWon[1],
                          gCardPointsWon[0] + gCardPointsWon[1]);
            cards.values[team] = buf;
        } else if (b.Amount(gCardPointsWon, team)) {
            cards.values[team] = Num(L"%d", b.Amount(gCardPointsWon, team));
        }
        gExplainRunningTotal[team] = b.Amount(gCardPointsWon, team);
    });

    const bool capotBonus = gLastTrickBonus[0] + gLastTrickBonus[1] == 100;
    ExplainLine& bonus = b.Add(2, capotBonus ? 50314 : 50301, b.Suffix(gLastTrickBonus));
    b.ForColumns([&](int team) {
        const int v = b.Amount(gLastTrickBonus, team);
        if (v > 0) bonus.values[team] = Num(L"+ %d", v);
        gExplainRunningTotal[team] += v;
    });

    const bool anyMelds = gMeldPoints[0] || gMeldPoints[1];
    if (MeldsMultiplied() && anyMelds) {
        ExplainLine& melds = b.Add(3, coinchee ? 50302 : 50311, b.Suffix(gMeldPoints));
        b.ForColumns([&](int team) {
            const int v = b.Amount(gMeldPoints, team);
            if (v > 0) melds.values[team] = Num(L"+ %d", v);
            gExplainRunningTotal[team] += v;
        });
    }
    ExplainLine& total = b.Add(MeldsMultiplied() ? 4 : 5, MeldsMultiplied() ? 50303 : 50304);
    b.ForColumns([&](int team) { total.values[team] = Num(L"= %d", gExplainRunningTotal[team]); });

    if (gRuleOptions.rounding.current != 0) {
        ExplainLine& rounded = b.Add(6, 50305);
        b.ForColumns([&](int team) {
            int v = b.single && !b.litige ? RoundAllPoints() : RoundTeamPoints(team);
            if (MeldsMultiplied()) v += b.Amount(gMeldPoints, team);
            if (v > 0) rounded.values[team] = Num(L"= %d", v);
            gExplainRunningTotal[team] = v;
        });
    }
    if (gTrump == kNoTrump) AddMultiplier(b, 7, 50306, 2);
    if (gTrump == kAllTrump) AddMultiplier(b, 8, 50307, 3);
    if (gDoubleState == kBidDouble) AddMultiplier(b, 9, 50308, 2);
    if (gDoubleState == kBidRedouble) {
        if (coinchee) AddMultiplier(b, 11, 50310, 4);
        else AddMultiplier(b, 10, 50309, 3);
    }
    if (!MeldsMultiplied() && anyMelds) {
        ExplainLine& melds = b.Add(12, 50311, b.Suffix(gMeldPoints));
        b.ForColumns([&](int team) {
            const int v = b.Amount(gMeldPoints, team);
            if (v > 0) melds.values[team] = Num(L"+ %d", v);
            gExplainRunningTotal[team] += v;
        });
    }
    if (coinchee) {
        ExplainLine& contract = b.Add(13, 50312);
        b.ForColumns([&](int team) {
            // The rest of the score is what the contract itself brought.
            const int v = gDealScores[team] - gExplainRunningTotal[team];
            if (v > 0 && (b.single || team == TakerTeam())) contract.values[team] = Num(L"+ %d", v);
            if (v > 0) gExplainRunningTotal[team] += v;
        });
    }
    ExplainLine& scored = b.Add(14, 50313, L"", true);
    b.ForColumns([&](int team) {
        gExplainRunningTotal[team] = gDealScores[team];
        scored.values[team] = Num(L"= %d", gDealScores[team]);
    });
}

void BuildBidPoints(Builder& b)
{
    ExplainLine& names = b.Add(0, 0, L"", true);
    b.ForColumns([&](int team) { names.values[team] = gTeamNames[team]; });
    const bool forfeit = gRuleOptions.downCosts162.current && gContractValue < 20 && gDealResult == kDealDown;
    const int value = forfeit ? 162 : GetContractValue(gContractValue - kBidValueFirst);
    ExplainLine& contract = b.Add(1, forfeit ? 50316 : 50312);
    b.ForColumns([&](int team) {
        contract.values[team] = Num(L"%d", value);
        gExplainRunningTotal[team] = value;
    });
    if (gDoubleState == kBidDouble) AddMultiplier(b, 3, 50308, 2);
    if (gDoubleState == kBidRedouble) AddMultiplier(b, 4, 50310, 4);
    ExplainLine& scored = b.Add(6, 50313, L"", true);
    b.ForColumns([&](int team) { scored.values[team] = Num(L"= %d", gDealScores[team]); });
}

}  // namespace

int DecideExplainColumn()
{
    const bool made = gDealResult == kDealMade;
    if (!BidPointsLayout() && made && !IsDoubled()) return 2;
    return made ? TakerTeam() : 1 - TakerTeam();
}

std::vector<ExplainLine> BuildScoringExplanation()
{
    gExplainColumn = DecideExplainColumn();
    gExplainRunningTotal[0] = gExplainRunningTotal[1] = 0;
    SelectTextSection(L"[Explain scoring (Belote)]");
    Builder b;
    if (BidPointsLayout()) BuildBidPoints(b);
    else BuildGeneral(b);
    ClearTextSection();
    return b.lines;
}

void PaintScoringExplanation(HWND window)
{
    if (!window) return;
    const std::vector<ExplainLine> lines = BuildScoringExplanation();
    HDC dc = GetDC(window);
    if (!dc) return;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    const int width = client.right - client.left, middle = width / 2;
    SIZE valueSize{0, 0};
    GetTextExtentPoint32W(dc, L"999 + 999 = 99999", 17, &valueSize);
    SIZE gapSize{0, 0};
    GetTextExtentPoint32W(dc, L"    ", 4, &gapSize);
    const int valueWidth = valueSize.cx, gap = gapSize.cx, lineHeight = std::max<int>(valueSize.cy, 12) + 6;
    int y = 4;
    for (const ExplainLine& l : lines) {
        y += lineHeight;
        RECT labelRect{0, y, width, y + lineHeight};
        if (gExplainColumn == 0) labelRect.left = middle;
        if (gExplainColumn == 1) labelRect.right = middle;
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, l.label.c_str(), -1, &labelRect,
                  (gExplainColumn == 2 ? DT_CENTER : gExplainColumn == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE);
        for (int team = 0; team < 2; ++team) {
            if (l.values[team].empty()) continue;
            int right;
            if (gExplainColumn == 2) right = team == 0 ? valueWidth + gap : width - gap;
            else right = team == 0 ? middle - gap : middle + valueWidth + gap;
            RECT r{right - valueWidth, y, right, y + lineHeight};
            SetTextColor(dc, team == 0 ? RGB(255, 0, 0) : RGB(0, 0, 0));
            DrawTextW(dc, l.values[team].c_str(), -1, &r, DT_RIGHT | DT_SINGLELINE);
        }
    }
    ReleaseDC(window, dc);
}
