/*
 * Composes a tooltip of two paragraphs, one per team, from the contract, the points and tricks won
 * and the deal result. BuildContractTooltip selects the text section, sends each team through
 * CapotPart or PointsPart, then copies the joined text to the caller's buffer. PointsPart starts
 * with GetContractGoal, which recomputes the melds expected and the points at stake, so
 * PointsProgress can read those globals straight after. Text ids are looked up in the selected
 * section, so the helpers depend on that selection being active.
 */
#include "engine/contract_tooltip.h"

#include <cwchar>
#include <string>

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/format_sanitise.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"

int gExpectedMeldPoints[2] = {0, 0};
int gPointsAtStake = 0;
int gCapotNeeded = 0;

namespace {

// The value codes run from 10 to 21, and 20 and 21 are the ones whose goal is counted in tricks
// rather than points.
constexpr int kCapotValueCode = 20;

int TeamOf(int player) { return player == kSouth || player == kNorth ? kTeamNorthSouth : kTeamEastWest; }

// A cell of gTrueDeal holds 0 to 3 while the card is in a hand and 10 + seat once played, so the
// range test is what tells "still held" from "played".
bool IsPartnerHonourStillHeld(int suit, int slot)
{
    const int partner = slot == kKing ? kQueen : kKing;
    if (!IsValidSuitAndSlot(suit, partner)) return false;
    const int holder = gTrueDeal[suit][partner];
    return holder >= 0 && holder < 4;
}

void ComputeExpectedMelds()
{
    // Starting again from the recorded melds keeps repeated calls from adding the same 20 points
    // twice.
    for (int team = 0; team < 2; ++team) gExpectedMeldPoints[team] = gMeldPointsBeforeCapot[team];
    // The Rebelote still to come counts in advance.
    for (int i = 0; i < gPlayPosition && i < kPlayStepCount; ++i) {
        const PlayStep& s = gPlayHistory[i];
        // Every fifth step closes a trick and names its winner instead of a card, so it is
        // skipped.
        if (i % 5 == 4 || !IsValidPlayer(s.player) || !(s.flags & kFlagBelote)) continue;
        if (IsPartnerHonourStillHeld(s.suit, s.slot)) gExpectedMeldPoints[TeamOf(s.player)] += 20;
    }
}

bool HasCoincheeValue() { return IsValueBid(gContractValue); }

std::wstring Text(int id)
{
    wchar_t buf[256];
    LoadSectionText(buf, 256, id);
    return buf;
}

std::wstring Format1(int id, int n)
{
    std::wstring format = Text(id);
    // The format comes from the text resources, so it is fitted to one integer argument before
    // swprintf reads it.
    SanitiseFormatFor1Arg(format, L'd');
    wchar_t out[320];
    std::swprintf(out, 320, format.c_str(), n);
    return out;
}

std::wstring FormatTeam(int id, int team, int n)
{
    return FormatWithTextInt(Text(id), gTeamNames[team], n).substr(0, 319);
}

std::wstring Excess(int e, int goal)
{
    // The excess itself is shown when positive, the goal when it was met exactly, and a text
    // without a number when negative.
    if (e > 0) return Format1(31507, e);
    if (e == 0) return Format1(31508, goal);
    return Text(31562);
}

bool IsMade() { return gDealResult == kDealMade; }
bool IsDown() { return gDealResult == kDealDown; }
bool ShowProgress() { return gReviewMode || gShowPointsWon; }

std::wstring CapotPart(int team, bool taker, bool complete)
{
    // A capot asks all 8 tricks of the taking team, so a single trick is enough for the other one.
    const int tricks = taker ? 8 : 1;
    const int other = 1 - team;
    std::wstring s = FormatTeam(complete ? (tricks == 1 ? 31523 : 31524) : (tricks == 1 ? 31521 : 31522), team, tricks);
    s += L"\n";
    if (!complete) {
        if (!ShowProgress()) return s;
        // One trick won by the other team settles both paragraphs at once: 31504 for the taking
        // team and 31503 for its opponents.
        if (taker) s += Text(gTricksWon[other] > 0 ? 31504 : 31555);
        else s += Text(gTricksWon[team] > 0 ? 31503 : 31555);
        return s;
    }
    if (!taker) {
        // With 3 tricks the opponents passed their goal of 1 by 2, so Excess receives 2.
        if (IsDown() && gTricksWon[team] >= 1) s += Excess(gTricksWon[team] - 1, 1);
        else s += Format1(31505, 1);
    } else if (IsMade()) {
        s += Format1(31508, 8);
    } else if (gTricksWon[team] == 8) {
        // All eight tricks were won and yet the deal is not recorded as made, which has a text of
        // its own.
        s += Text(31557);
    } else {
        const int missing = 8 - gTricksWon[team];
        s += Format1(missing == 1 ? 31505 : 31506, missing);
    }
    return s;
}

std::wstring PointsProgress(int team, int goal)
{
    const int other = 1 - team;
    const int won = gCardPointsWon[team] + gExpectedMeldPoints[team];
    const int otherGoal = GetContractGoal(other);
    const int otherWon = gCardPointsWon[other] + gExpectedMeldPoints[other];
    // Where litige is allowed, one point below the goal is the tie. With 162 at stake both goals
    // are 82, and a team at 81 has secured the tie.
    const int otherLitigeGoal = IsLitigeAllowed() ? otherGoal - 1 : otherGoal;
    const bool meldsLost = gRuleOptions.meldsLostByCapot.current;
    if (won >= goal) return Text(meldsLost && gTricksWon[team] == 0 ? 31559 : 31503);
    if (otherGoal > otherWon) {
        if (otherLitigeGoal != otherWon) {
            const int missing = goal - won;
            return Text(31555) + L" " + Format1(missing < 2 ? 31501 : 31502, missing);
        }
        // The other team already stands at the tie, so the distance is measured to the tie too:
        // with a goal of 82 and 70 points won, 11 are missing, not 12.
        const int missing = goal - 1 - won;
        return Text(31504) + L"\n" + Text(31556) + L" " + Format1(missing < 2 ? 31501 : 31502, missing);
    }
    return Text(meldsLost && gTricksWon[other] == 0 ? 31560 : 31504);
}

std::wstring PointsPart(int team, bool taker, bool complete)
{
    const int goal = GetContractGoal(team);
    std::wstring s = FormatTeam(complete ? 31552 : 31551, team, goal);
    s += L"\u00a0:\n";
    // The goal is shown as cards plus melds: a goal of 92 with 20 points of melds reads 72 + 20.
    // Melds that cover the whole goal leave 0 for the cards.
    const int cardPart = goal - gMeldPointsBeforeCapot[team];
    if (cardPart < 1) {
        s += L"0";
    } else {
        s += std::to_wstring(cardPart) + L" (" + Text(taker && gCapotNeeded ? 31558 : 31553) + L")";
    }
    if (gMeldPointsBeforeCapot[team] > 0)
        s += L" + " + std::to_wstring(gMeldPointsBeforeCapot[team]) + L" (" + Text(31554) + L")";
    s += L"\n";
    if (!complete) {
        if (ShowProgress()) s += PointsProgress(team, goal);
        return s;
    }
    // At the end the recorded melds and the last trick bonus count, not the melds expected in
    // advance.
    const int got = gCardPointsWon[team] + gLastTrickBonus[team] + gMeldPointsBeforeCapot[team];
    const int d = goal - got;
    // Both teams can fail here, since a result that is neither made nor down leaves this false for
    // each of them.
    const bool succeeded = taker ? IsMade() : IsDown();
    if (succeeded) s += Excess(got - goal, goal);
    else if (d < 0) s += Text(31561);
    else s += Format1(d < 2 ? 31505 : 31506, d);
    return s;
}

}  // namespace

void ComputePointsAtStake()
{
    ComputeExpectedMelds();
    // Without a valid trump the first table entry is used, so the index stays within the six
    // entries.
    const int trump = gTrump >= 0 && gTrump < 6 ? gTrump : 0;
    const int cards = kCardPointsTotalByTrump[trump] + 10;
    gPointsAtStake = cards + gExpectedMeldPoints[0] + gExpectedMeldPoints[1];
    gCapotNeeded = 0;
    const int takerTeam = gTakerTeam == kTeamNorthSouth || gTakerTeam == kTeamEastWest ? gTakerTeam : 0;
    const int other = 1 - takerTeam;
    // The opponents' melds exceed everything the taking team could gather, so a capot is its way
    // out while they have no trick. With 162 in cards and opposing melds of 200, the stake becomes
    // 162 + 200 + 90 = 452 and the taking team's goal 227.
    if (cards + gExpectedMeldPoints[takerTeam] < gExpectedMeldPoints[other] && gTricksWon[other] == 0) {
        gPointsAtStake += 90;
        gCapotNeeded = 1;
    }
}

int GetContractGoal(int team)
{
    ComputePointsAtStake();
    const bool taker = team == gTakerTeam;
    // The lowest value bid also falls under the half rule when the taking team must beat its
    // opponents.
    const bool plainHalf = !HasCoincheeValue() ||
                           (gContractValue == kBidValueFirst && gRuleOptions.mustBeatOpponents.current);
    if (!plainHalf) {
        const int value = GetContractValue(gContractValue - kBidValueFirst);
        // The opponents need what makes the value unreachable: against 100 with 162 at stake, 162
        // - 100 + 1 = 63.
        return taker ? value : gPointsAtStake - value + 1;
    }
    const int half = gPointsAtStake / 2;
    if (taker) return half + 1;
    return IsLitigeAllowed() ? half + 1 : half;
}

void BuildContractTooltip(wchar_t* dst, int dstChars)
{
    if (dst == nullptr || dstChars <= 0) return;
    SelectTextSection(L"[Contract tooltip]");
    const bool complete = IsDealComplete(false) != 0;
    const bool capot = HasCoincheeValue() && gContractValue >= kCapotValueCode;
    std::wstring all;
    for (int team = 0; team < 2; ++team) {
        const bool taker = team == gTakerTeam;
        if (team) all += L"\n\n";
        all += Text(taker ? 31500 : 31550) + L" ";
        all += capot ? CapotPart(team, taker, complete) : PointsPart(team, taker, complete);
    }
    ClearTextSection();
    std::wcsncpy(dst, all.c_str(), static_cast<std::size_t>(dstChars - 1));
    // wcsncpy leaves a text that was cut without its terminator, so the last place is set by hand.
    dst[dstChars - 1] = L'\0';
}
