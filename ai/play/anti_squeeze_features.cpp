/*
 * Works out, suit by suit, how many cards the partner needs to keep as a guard and whether the
 * current player's card can signal about that suit, then copies the results into the candidate
 * cards. BuildAntiSqueezeSignal leads: it resets the globals, asks AntiSqueezeApplies, counts the
 * guards, picks a mode from the place in the trick, and runs the rule tables for plain suits not
 * signalled before. Each stage runs only if the one before left something to do, and the zeros of
 * the reset stand for no signal. The vision tables, play history and candidate cards must be in
 * place first.
 */
#include "ai/play/anti_squeeze_features.h"

#include <algorithm>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/card_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/play_meanings.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

// 0 for no signal; 1 or 2 chooses which pair of rule tables AntiSqueezeCode runs.
int gAntiSqueezeMode;
// Cards the partner should keep in each suit, 0 where he has no guard to hold.
int gAntiSqueezeKeep[4];
int gAntiSqueezeSuitCount;
int gAntiSqueezeMinKeep;
int gAntiSqueezeSignalCode[4];
int gAntiSqueezeSignalCount;
int gAntiSqueezeEarlier[4];

namespace {

constexpr int k90 = kLevel90, k100 = kLevel100;

int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }
int Held(int suit) { return gHandSuitCount[gCurrentPlayer][suit]; }

void ResetAntiSqueeze()
{
    gAntiSqueezeSignal = 0;
    gAntiSqueezeMode = gAntiSqueezeSuitCount = gAntiSqueezeMinKeep = gAntiSqueezeSignalCount = 0;
    for (int s = 0; s < 4; ++s) gAntiSqueezeKeep[s] = gAntiSqueezeSignalCode[s] = gAntiSqueezeEarlier[s] = 0;
}

// The sum reaches the target on equality too: with a target of 82, 60 points won, no melds, 11 in
// the trick and 11 as the lowest plain points, the answer is yes. A contract value of 19 or more
// skips the sum.
bool OpponentsNearTarget()
{
    if (gContractValue != kNone && gContractValue >= 19) return true;
    const int other = gOtherTeam;
    return GetTeamTarget(other) <= gCardPointsWon[other] + gMeldPoints[other] + gTrickInProgressPoints + gLowestPlainPoints;
}

// The guard when the partner's best possible card is the third best in play.
int GuardUnderTwo(int p, int low3, int m) { return p == low3 ? 0 : (m >= 3 ? 3 : 0); }

void BuildKeepCounts()
{
    // 3 is the largest count PartnerGuardCount returns, so it is a neutral start for the minimum.
    gAntiSqueezeMinKeep = 3;
    for (int s = 0; s < 4; ++s) {
        // The guard is capped one below the partner's hand size, then one below the cards of the
        // suit still in hands. A guard of 3 with three cards in his hand becomes 2, and a suit
        // reduced to 0 is dropped.
        int v = std::min(PartnerGuardCount(s), gHandSize[gCurrentPartner] - 1);
        if (v > 0) v = std::min(v, gSuitCardsInHands[s] - 1);
        if (v <= 0) continue;
        gAntiSqueezeKeep[s] = v;
        ++gAntiSqueezeSuitCount;
        gAntiSqueezeMinKeep = std::min(gAntiSqueezeMinKeep, v);
    }
    if (gAntiSqueezeSuitCount == 0) gAntiSqueezeMinKeep = 0;
}

// The fallback of ModeFor when counting the hand does not settle the mode. It answers mode 1 or 0,
// and needs trumps led, no duty to trump the partner's trick, and a partner without trumps.
int TrumpLeadAllows(int pos)
{
    if (!WereTrumpsLed() || gRuleMustTrumpPartner.current || gPartnerMaxTrumps[k100] >= 1) return 0;
    const int w = IsValidPlayer(gTrickMaster) ? gTrickMaster ^ 2 : kNoPlayer;
    if (!IsValidPlayer(w)) return 0;
    if (pos == 2) {
        if (gNextMaxTrumps[k100] > 0) return 0;
        if (gNextPartnerMaxTrumps[k100] == 0) return 1;
        return gFailedToFollowCount[w] >= 2 ? 1 : 0;
    }
    if (gNextPartnerMaxTrumps[k100] >= 1) return 0;
    // With the fourth card to play, these two steps are the second and third cards of the trick. A
    // trump in either rules the signal out.
    for (int step = gPlayPosition - 2; step < gPlayPosition; ++step)
        if (step >= 0 && gPlayHistory[step].suit == gTrump) return 0;
    if (gNextMaxTrumps[k100] == 0) return 1;
    return gFailedToFollowCount[w] >= 3 ? 1 : 0;
}

// x is how many of the y cards in the hand are accounted for. With five cards, four known leave
// one free card and give 2, three known give 1, and any other count goes to TrumpLeadAllows.
int ModeFor(int x, int y, int pos)
{
    if (x == y - 1) return 2;
    if (x == y - 2) return 1;
    return TrumpLeadAllows(pos);
}

int ModeLastToPlay()
{
    if (gPartnerMaxLed[k100] >= 1 || gNextPartnerMaxTrumps[k100] >= 1) return 0;
    if (gSuitCardsInHands[gLedSuit] >= 2 && gNextPartnerMaxLed[k100] >= 1) return 0;
    // When trumps were led, the led-suit minimum already holds them, so adding the trump minimum
    // would count them twice.
    const int x = gNextMinLed[k100] + (WereTrumpsLed() ? 0 : gNextMinTrumps[k100]);
    return ModeFor(x, gHandSize[gNextPlayer], 4);
}

int ModeSecondToPlay()
{
    // The led-suit limits are one higher than in ModeLastToPlay because the partner and the next
    // player have yet to play to this trick.
    if (gPartnerMaxLed[k100] >= 2 || gNextMaxTrumps[k100] >= 1) return 0;
    if (gSuitCardsInHands[gLedSuit] >= 3 && gNextMaxLed[k100] >= 2) return 0;
    const int x = gNextPartnerMinLed[k100] + (WereTrumpsLed() ? 0 : gNextPartnerMinTrumps[k100]);
    return ModeFor(x, gHandSize[gNextPartner], 2);
}

bool IsEarlierSignal(int step, int s)
{
    const int a = gPlayMeanings[step][kMeaningAntiSqueezeSignal];
    if (a == kNone || a == 0) return false;
    // A meaning of 3 or more counts by itself. A lower one counts only if the query, put for the
    // time of that step, accepts the card played.
    if (a >= 3) return true;
    return IsNextLowerCardPlayersAtTime(kViewOwn, k100, step, gCurrentPlayer, s, gPlayHistory[step].slot) != 0;
}

int CountEarlierSignals(int s)
{
    int count = 0;
    for (int step = 0; step < gPlayPosition; ++step) {
        if (step % 5 == 4) continue;   // trick ends
        const PlayStep& ps = gPlayHistory[step];
        if (ps.player == gCurrentPlayer && ps.suit == s && IsEarlierSignal(step, s)) ++count;
    }
    return count;
}

int AntiSqueezeCode(int s)
{
    // Only suits with the smallest guard are signalled: with guards of 1 and 2, the suit with 2
    // gets no code. The player must also hold two cards of it.
    if (Held(s) < 2 || gAntiSqueezeKeep[s] == 0 || gAntiSqueezeKeep[s] > gAntiSqueezeMinKeep) return 0;
    const int last = FindLastDiscard(gPlayPosition, gCurrentPlayer);
    // The last discard matters only if it was in this suit; otherwise -1 tells the tables there
    // was none.
    const int discard = last >= 0 && gPlayHistory[last].suit == s ? gPlayHistory[last].slot : -1;
    SetFieldInAllCandidates(kCardFieldParam200, s);
    SetFieldInAllCandidates(kCardFieldParam201, discard);
    const bool two = gAntiSqueezeMode == 2;
    // The A table is tried first, so a hand that matches both tables gets 2.
    if (TestCardRuleScript(two ? kAntiSqueezeScriptA2 : kAntiSqueezeScriptA1, k100)) return 2;
    if (TestCardRuleScript(two ? kAntiSqueezeScriptB2 : kAntiSqueezeScriptB1, k100)) return 1;
    return 0;
}

}  // namespace

int AntiSqueezeApplies()
{
    if (!gRuleAntiSqueezeSignal.current || gTakerTeam == gCurrentTeam || gTricksWon[gCurrentTeam] != 0) return 0;
    if (gTeamMaxTrumps[k100] != 0 || gTrumpTempo[k100] == 0 || gPlaySituation != kSituationFreeChoice) return 0;
    // With third place excluded here, BuildAntiSqueezeSignal can treat every place but the fourth
    // as the second.
    if (gTrickPosition == 3) return 0;
    if (gTrickPosition == 4 && gTrickMaster != gNextPlayer) return 0;
    if (gTrickPosition == 2 && !gOnlyTeamWinner[k100][gNextPartner]) return 0;
    return OpponentsNearTarget() ? 1 : 0;
}

int PartnerGuardCount(int s)
{
    const int q = gCurrentPartner;
    if (IsSuitContract() && s == gTrump) return 0;
    const int m = MaxCount(kViewOwn, k100, q, s);
    // No guard is needed if the partner cannot hold the suit, or if neither opponent can; q ^ 1
    // and q ^ 3 are the two players of the other team.
    if (m == 0 || (MaxCount(kViewCommon, k90, q ^ 1, s) == 0 && MaxCount(kViewCommon, k90, q ^ 3, s) == 0)) return 0;
    const int* r = gVisionTable[kViewOwn][k100][s];
    const int h1 = GetNthHighestInPlaySlot(kViewOwn, k100, s, 1), h2 = GetNthHighestInPlaySlot(kViewOwn, k100, s, 2);
    const int h3 = GetNthHighestInPlaySlot(kViewOwn, k100, s, 3);
    const int low2 = GetNthLowestInPlaySlot(kViewOwn, k100, s, 2), low3 = GetNthLowestInPlaySlot(kViewOwn, k100, s, 3);
    const int p = GetHighestPossibleSlot(r, q);
    const int b = GetSureHighCardBound(r, q, MinCount(kViewOwn, k100, q, s));
    // Even his best possible card lies below the three highest in play, so keeping length guards
    // nothing.
    if (p < h3) return 0;
    if (p == h3) return GuardUnderTwo(p, low3, m);
    if (p == h2) {
        if (m == 1 || p == low2) return 0;
        return b == h2 || m == 2 || !CanBeAt(r, h3, q) ? 2 : 3;
    }
    // From here his best possible card is the highest in play. If he may hold three, is not sure
    // of the highest, and may hold the second and third too, the answer is 3, unless low2 is h2
    // (1) or low3 is h3 (2).
    const bool a = CanBeAt(r, h2, q) != 0, c = CanBeAt(r, h3, q) != 0;
    if (m == 1 || b == h1) return 1;
    if (m == 2 && !a) return 1;
    if (!a && !c) return 1;
    if (low2 == h2) return 1;
    if (m == 2 || !c) return 2;
    return low3 != h3 ? 3 : 2;
}

void BuildAntiSqueezeSignal()
{
    ResetAntiSqueeze();
    if (AntiSqueezeApplies()) {
        gAntiSqueezeSignal = 1;
        BuildKeepCounts();
        // A single guarded suit leaves the partner no choice to make, so at least two are needed.
        if (gAntiSqueezeSuitCount >= 2) {
            gAntiSqueezeMode = gTrickPosition == 4 ? ModeLastToPlay() : ModeSecondToPlay();
            if (gAntiSqueezeMode != 0)
                for (int s = 0; s < 4; ++s) {
                    if (!IsPlainSuit(s)) continue;
                    gAntiSqueezeEarlier[s] = CountEarlierSignals(s);
                    // A suit already signalled keeps its earlier count but gets no new code.
                    if (gAntiSqueezeEarlier[s] != 0) continue;
                    gAntiSqueezeSignalCode[s] = AntiSqueezeCode(s);
                    gAntiSqueezeSignalCount += gAntiSqueezeSignalCode[s] != 0;
                }
        }
    }
    // Runs even when no signal applies, so the zeros of the reset overwrite whatever the fields
    // held before.
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        f[kCardFieldAntiSqueezeCode] = gAntiSqueezeSignalCode[f[kCardFieldCardSuit]];
        f[kCardFieldAntiSqueezeEarlier] = gAntiSqueezeEarlier[f[kCardFieldCardSuit]];
    }
}
