// The records of the advantage test, game after game.
#include "dialogs/advantage_records.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <functional>

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"

// Keeps running statistics for a series of belote games in one global record.
// ReadAdvantageGameFacts copies the engine's globals for the deal just ended into a plain struct,
// and RecordAdvantageGameFacts folds that struct into gAdvantageRecords through the Record
// helpers. The caller must raise gAdvantageRecords.games first, because game numbers and shares
// are taken from it. Shares are integers scaled by 10000 or 100000, and the two Append functions
// turn such integers into text with a decimal comma.
const wchar_t kHandShapes[] = L"2222-3221-3311-3320-4220-4211-4310-4400-5111-5210-5300-6200-6110-7100-8000-";
const int kHandShapeNorms[kHandShapeClasses] = {5844, 40071, 11449, 10018, 6261, 14311, 7156, 280,
                                                1090, 2862,  358,   89,    204,  7,     0};

AdvantageTestRecords gAdvantageRecords;

namespace {

constexpr int kCapotValueCode = 20, kCapotBeloteValueCode = 21;
constexpr int kBelotePointsPerCall = 20;
// Equals the initial value of the streak teams in the record, so the first team to score starts a
// streak of 1 instead of extending one.
constexpr int kNoTeam = 2;

// A streak of one team: grows while the same team scores again.
void ExtendStreak(int team, int& streakTeam, int& length, int (&longest)[2])
{
    if (team == streakTeam) ++length;
    else streakTeam = team, length = 1;
    longest[team] = std::max(longest[team], length);
}

void RecordWins(AdvantageTestRecords& r, const AdvantageGameFacts& f)
{
    ExtendStreak(f.winner, r.streakWinner, r.streakLength, r.longestStreak);
    const int lead = f.gamesWon[0] - f.gamesWon[1];
    for (int team = 0; team < 2; ++team) {
        const int teamLead = team == 0 ? lead : -lead;
        // The >= lets a later game with an equal lead replace the game number, so the latest game
        // that reached the record is kept. At 5 wins to 2 the lead is 3 for team 0 and -3 for team
        // 1, which fails the first test.
        if (teamLead >= 1 && teamLead >= r.largestLead[team]) {
            r.largestLead[team] = teamLead;
            r.largestLeadGame[team] = r.games;
        }
    }
    if (lead == 0) {
        ++r.equalities;
        r.lastEqualityGame = r.games;
    }
}

void RecordContract(AdvantageTestRecords& r, const AdvantageGameFacts& f)
{
    const int t = f.takerTeam;
    if (t != 0 && t != 1) return;
    ++r.takes[t];
    if (f.dealResult == kDealMade) ++r.made[t];
    else if (f.dealResult == kDealDown) ++r.dedans[t];
    else if (f.dealResult == kDealLitige) ++r.litiges[t];
    if (f.contractValue == kCapotValueCode || f.contractValue == kCapotBeloteValueCode) {
        ++r.capotsDemanded[t];
        if (f.dealResult == kDealMade) ++r.capotsDemandedMade[t];
    }
}

void RecordCapots(AdvantageTestRecords& r, const AdvantageGameFacts& f)
{
    int capotTeam = kNoTeam;
    // A capot needs a trick on one side and none on the other, so a deal without tricks for either
    // team is not one.
    for (int team = 0; team < 2; ++team)
        if (f.tricksWon[team] > 0 && f.tricksWon[team ^ 1] == 0) capotTeam = team;
    if (capotTeam != kNoTeam) {
        ++r.capots[capotTeam];
        ++r.dealsWithCapot;
        ExtendStreak(capotTeam, r.capotStreakTeam, r.capotStreakLength, r.longestCapotStreak);
        r.runWithoutCapot = 0;
    } else {
        r.capotStreakTeam = kNoTeam;
        r.capotStreakLength = 0;
        ++r.runWithoutCapot;
        r.longestRunWithoutCapot = std::max(r.longestRunWithoutCapot, r.runWithoutCapot);
    }
    // Widened to long long because dealsWithCapot * 10000 leaves the int range above 214748 deals.
    // One capot in 3 games gives 3333.
    r.capotShare = static_cast<int>(static_cast<long long>(r.dealsWithCapot) * 10000 / std::max(r.games, 1));
    // The ring holds 1 or 0 for the last ten games: the write slot wraps after 9, so the eleventh
    // game overwrites the first. Until ten are in, the sum below covers just the filled slots.
    r.capotRing[r.capotRingNext] = capotTeam != kNoTeam ? 1 : 0;
    r.capotRingNext = (r.capotRingNext + 1) % 10;
    r.capotRingFilled = std::min(r.capotRingFilled + 1, 10);
    int inRing = 0;
    for (int i = 0; i < r.capotRingFilled; ++i) inRing += r.capotRing[i];
    r.mostCapotsIn10 = std::max(r.mostCapotsIn10, inRing);
}

void RecordTurnedCard(AdvantageTestRecords& r, const AdvantageGameFacts& f)
{
    if (!f.turnedCard || f.turnedCardCode < 0 || f.turnedCardCode >= 32) return;
    const int team = f.seatAfterDealer & 1;
    if (f.turnedCardCode % 8 == kJack) ++r.jacksTurned[team];
    for (int code : f.nextCardCodes)
        if (code >= 0 && code < 32 && code / 8 == f.turnedCardCode / 8) ++r.trumpsUnderTurned[team];
}

void RecordMelds(AdvantageTestRecords& r, const AdvantageGameFacts& f)
{
    int both = 0;
    for (int team = 0; team < 2; ++team) {
        // Belote points are taken out here and counted as calls of 20 below, so a deal whose lone
        // meld is a belote counts as one without melds.
        const int points = f.meldPoints[team] - f.belotePoints[team];
        both += points;
        r.meldPoints[team] += points;
        if (points > 0) ++r.dealsWonOnMelds[team];
        r.belotes[team] += f.belotePoints[team] / kBelotePointsPerCall;
        r.tierces[team] += f.tierces[team];
        r.cinquantes[team] += f.cinquantes[team];
        r.cents[team] += f.cents[team];
        r.carres[team] += f.carres[team];
    }
    if (both != 0) ++r.dealsWithMelds;
    else ++r.dealsWithoutMelds;
    r.shareWithoutMelds = PercentHundredths(r.dealsWithoutMelds, r.games);
    // Taken as the complement so that the pair adds up to 10000 despite truncation: 1 deal of 3
    // without melds gives 3333 and 6667.
    r.shareWithMelds = 10000 - r.shareWithoutMelds;
    const int carreTeam = f.carres[0] > 0 ? 0 : f.carres[1] > 0 ? 1 : kNoTeam;
    if (carreTeam != kNoTeam) {
        ExtendStreak(carreTeam, r.carreStreakTeam, r.carreStreakLength, r.longestCarreStreak);
    } else {
        r.carreStreakTeam = kNoTeam;
        r.carreStreakLength = 0;
    }
}

}  // namespace

// Sorting makes the suit order irrelevant: counts 1, 4, 0, 3 become "4310", found at offset 30 of
// kHandShapes and so class 6. Comparing four characters leaves out the dash that closes each
// entry.
int HandShapeClass(const int suitCounts[4])
{
    int counts[4];
    std::copy(suitCounts, suitCounts + 4, counts);
    std::sort(counts, counts + 4, std::greater<int>());
    wchar_t shape[5] = {};
    for (int i = 0; i < 4; ++i) {
        if (counts[i] < 0 || counts[i] > 9) return 0;
        shape[i] = static_cast<wchar_t>(L'0' + counts[i]);
    }
    for (int c = 0; c < kHandShapeClasses; ++c)
        if (std::wcsncmp(kHandShapes + 5 * c, shape, 4) == 0) return c;
    return 0;
}

AdvantageGameFacts ReadAdvantageGameFacts()
{
    AdvantageGameFacts f;
    f.winner = gGameOutcome == 1 ? 1 : 0;
    for (int team = 0; team < 2; ++team) {
        f.gamesWon[team] = gGamesWon[team];
        f.tricksWon[team] = gTricksWon[team];
        f.meldPoints[team] = gMeldPoints[team];
        f.belotePoints[team] = gBelotePoints[team];
        f.tierces[team] = gTierceCount[team];
        f.cinquantes[team] = gFiftyCount[team];
        f.cents[team] = gHundredCount[team];
        f.carres[team] = gCarreCount[team];
    }
    f.takerTeam = gTaker == kAllPassed || !IsValidPlayer(gTaker) ? 2 : gTakerTeam;
    f.dealResult = gDealResult;
    f.contractValue = gContractValue;
    f.turnedCard = HasTurnedCard() != 0;
    f.dealer = gDealer;
    f.seatAfterDealer = GetNextPlayer(gDealer);
    f.turnedCardCode = gDealtDeck[20];
    f.nextCardCodes[0] = gDealtDeck[21];
    f.nextCardCodes[1] = gDealtDeck[22];
    // Each card's holder stays in the deal once played (10 + seat).
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot) {
            const int cell = gTrueDeal[suit][slot];
            // A played card's cell, 10 to 13, maps back to seat 0 to 3, while an unplayed one
            // holds the seat itself. A cell that IsValidPlayer rejects is skipped.
            const int holder = cell >= 10 && cell < 14 ? cell - 10 : cell;
            if (!IsValidPlayer(holder)) continue;
            ++f.suitCounts[holder][suit];
            if (slot == kAce) f.acePlayer[suit] = holder;
        }
    return f;
}

// Assigning a fresh value brings back the member defaults, so the streak teams return to 2 and not
// to 0, which would be a real team.
void ResetAdvantageTestRecords() { gAdvantageRecords = AdvantageTestRecords{}; }

void RecordAdvantageGameFacts(const AdvantageGameFacts& f)
{
    AdvantageTestRecords& r = gAdvantageRecords;
    RecordWins(r, f);
    RecordContract(r, f);
    RecordCapots(r, f);
    RecordTurnedCard(r, f);
    for (int suit = 0; suit < 4; ++suit)
        if (IsValidPlayer(f.acePlayer[suit])) ++r.aces[f.acePlayer[suit] & 1];
    RecordMelds(r, f);
    for (int player = 0; player < 4; ++player) ++r.handShapes[player][HandShapeClass(f.suitCounts[player])];
}

int PercentHundredths(int part, int total)
{
    if (part == 0 || total == 0) return 0;
    // The product is formed in double, since part * 10000 would overflow int once part passes
    // 214748. The cast drops the fraction: 2 of 3 gives 6666.
    return static_cast<int>(static_cast<double>(part) * 10000.0 / static_cast<double>(total));
}

int PercentThousandths(int part, int total)
{
    if (part == 0 || total == 0) return 0;
    return static_cast<int>(static_cast<double>(part) * 100000.0 / static_cast<double>(total));
}

void AppendHundredths(std::wstring& text, int value)
{
    // The sign is written before the split because -50 / 100 is 0 and would lose it. The value is
    // widened before llabs since the lowest int has no positive int counterpart.
    if (value < 0) text += L'-';
    const long long magnitude = std::llabs(static_cast<long long>(value));
    wchar_t buf[32];
    // Whole values drop the decimals, 5000 giving "50"; otherwise the precision pads them, 3305
    // giving "33,05".
    if (magnitude % 100 == 0) std::swprintf(buf, 32, L"%lld", magnitude / 100);
    else std::swprintf(buf, 32, L"%lld,%.2lld", magnitude / 100, magnitude % 100);
    text += buf;
}

void AppendThousandths(std::wstring& text, int value)
{
    if (value < 0) text += L'-';
    const long long magnitude = std::llabs(static_cast<long long>(value));
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%lld,%.3lld", magnitude / 1000, magnitude % 1000);
    text += buf;
}
