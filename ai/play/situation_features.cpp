/*
 * Works out the facts of one decision that hold for whichever card is played: hands, auction
 * promises, trump counts, led-suit counts and open melds. BuildSituationFeatures first resets the
 * globals, then runs the build steps in an order that matters, since later steps read what earlier
 * ones stored. The results stay in globals for the rule guards, and arrays of three carry one
 * value per vision level. CopySituationIntoCandidates finally writes them into the first candidate
 * record and block-copies them to the others, so the records must exist before the build starts.
 */
#include "ai/play/situation_features.h"

#include <algorithm>
#include <cstring>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/play_meanings.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/bidding/auction_queries.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/melds.h"
#include "engine/meld_types.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

int gDealPick4;
std::uint8_t gHoldsAllTrumps;
int gEldestHand;
int gEldestTeam;
int gFirstCardSuit = kNone;
int gFirstCardSlot = kNone;
std::uint8_t gFullHand;
int gPlainSuitTotal;
int gLiveSuitTotal;
int gHandCount;
int gPartnerHandCount;
int gSuitsHeldCount;
int gTrickPosition;
int gPlainAcesOfPlayer;
int gTurnedSuit = kNone;
int gTurnedSlot = kNone;
std::uint8_t gIsModerneDeal;
std::uint8_t gIsCoincheDeal;
int gDiscardSignalConvention;
std::uint8_t gLeadForcesClimbAllTrump;
std::uint8_t gLeadForcesClimbSuit;
std::uint8_t gMustClimbLedSuit;
std::uint8_t gHighContract;
std::uint8_t gHighContractOwnTeam;
std::uint8_t gDoubledGameNotDecided;
std::uint8_t gCapotChance;
std::uint8_t gSelfNeverLed;
std::uint8_t gPartnerNeverLed;
std::uint8_t gOthersNeverLed;
int gPartnerPlainAces;
int gLeadRequestPlayer = kNoPlayer;
// Set to 0 on each build and copied into a reserved record field, so that field has a fixed value.
std::uint8_t gAlwaysZero;

std::uint8_t gPartnerPromisedTrumpHonour;
std::uint8_t gPartnerPromisedTrumpHonourLength;
std::uint8_t gPartnerPromisedTopFourTrumps;
std::uint8_t gSelfAskedThreeTens;
std::uint8_t gSelfBidTrumpAt80;
int gPartnerAskedSupport;
std::uint8_t gPartnerNoSuitBid;
int gNextPartnerAskedSupport;
int gNextAskedSupport;
int gPartnerTensPromised;
int gSelfTensPromised;
int gNextTensPromised;
int gOwnAcesPromised;
int gSelfTopTrumpsPromised;
std::uint8_t gPartnerPromisedNoTens;
std::uint8_t gNextPromisedNoTens;
int gTwoSuiterPlayer = kNoPlayer;
int gTwoSuiterTeam = 2;
int gTwoSuiterOtherSuit = kNone;
int gTwoSuiterOtherSuitMax;
int gSelfMinInTwoSuiterSuit;
int gTwoSuiterExtraStrength;

int gOwnTrumpCount;
int gOwnTrumpsDealt;
int gTrumpsInHands;
int gTrumpTricksLed;
// Index 0 to 2 is a vision level. This and the other counts of BuildTrumpValues are filled in suit
// contracts and otherwise keep the defaults of ResetSituation.
int gPartnerMaxTrumps[3];
int gPartnerMinTrumps[3];
int gPartnerMinTrumpsDealt[3];
int gPartnerMaxTrumpsPlus[3];
int gTeamMaxTrumps[3];
int gTeamMinTrumps[3];
int gTeamMaxTrumpsAfterTrick[3];
int gTeamMinTrumpsAfterTrick[3];
int gOppTeamMaxTrumps[3];
// Raw and Refined come from the same query and differ in its last argument, 0 or 1;
// gOppTeamMaxTrumps comes from another query, so the three may disagree.
int gOppTeamMaxTrumpsRaw[3];
int gOppTeamMaxTrumpsRefined[3];
int gOppTeamMaxTrumpsCommon[3];
int gOppTeamMinTrumps[3];
int gOppTeamMinTrumpsRefined[3];
int gOppTrumpFloorSlot[3];
int gOppTrumpFloorPoints[3];
int gNextMaxTrumps[3];
int gNextMinTrumps[3];
int gNextPartnerMaxTrumps[3];
int gNextPartnerMinTrumps[3];
int gNextPartnerMaxTrumpsPlus[3];
int gOppMaxOfMinTrumps[3];
int gOppMaxOfMaxTrumps[3];
// BuildTrumpTempo starts it at 8, a full hand, and lowers it by each bound that applies, so the
// smallest one stands.
int gTrumpTempo[3];
int gTrumpTempoLoose[3];
int gTrumpTempoBySuit[3][4];
int gTrumpTempoOtherSuits[3][4];
int gPartnerMinLed[3];
int gPartnerMaxLed[3];
int gNextMinLed[3];
int gNextMaxLed[3];
int gNextPartnerMinLed[3];
int gNextPartnerMaxLed[3];
int gOwnBelowMaster;
int gOwnAboveMaster;
int gCardsAboveMaster;
int gPartnerLiveSuits[3];
int gBeatOpponentMaster[3];
std::uint8_t gSelfHoldsTopTrump;
std::uint8_t gPartnerHoldsTopTrump;
std::uint8_t gTeamHoldsTopTrump;
std::uint8_t gTrumpsNotLedYet;
std::uint8_t gOpponentsMayHoldTrumps;
std::uint8_t gTakerAskedTrumps;
std::uint8_t gPartnerTrumpLeadUnanswered;
int gPartnerFreshLeadSuit = kNone;
int gPartnerFreshLeadSlot = kNone;
int gOpponentFirstLeadSuit = kNone;
std::uint8_t gOpenSequenceMeld;
std::uint8_t gPartnerOpenSequenceMeld;
int gBestOpenSequenceMeld = -1;

namespace {

// The level constants are also array indexes. CopySituationIntoCandidates runs through 0 to 2
// instead, which covers the same three slots, so a level added here needs wider arrays and wider
// field groups.
constexpr int kLevels[3] = {kLevel100, kLevel90, kLevel70};

int Player() { return gCurrentPlayer; }
bool IsSuitContract() { return gTrump < 4; }
// Unlike MinCountAt of the rule lists, no suit check is made, so the suit must be 0 to 3; callers
// test IsLed or kNone first where it could be missing.
int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }
bool IsLed() { return gLedSuit >= 0 && gLedSuit <= 3; }

template <typename T, int N>
void Fill(T (&values)[N], T value)
{
    std::fill(values, values + N, value);
}

// Every value starts from its default, so that nothing of a former decision
// (perhaps another seat's) shows through.
void ResetSituation()
{
    // The tempo and led-suit arrays are missing from this list because BuildTrumpTempo and
    // BuildLedValues write all their levels in any contract. The trump arrays must be here:
    // BuildTrumpValues returns at once without a trump suit and would leave the last decision's
    // counts.
    for (int* values : {gPartnerMaxTrumps, gPartnerMinTrumps, gPartnerMinTrumpsDealt, gPartnerMaxTrumpsPlus,
                        gTeamMaxTrumps, gTeamMinTrumps, gTeamMaxTrumpsAfterTrick, gTeamMinTrumpsAfterTrick,
                        gOppTeamMaxTrumps, gOppTeamMaxTrumpsRaw, gOppTeamMaxTrumpsRefined, gOppTeamMaxTrumpsCommon,
                        gOppTeamMinTrumps, gOppTeamMinTrumpsRefined, gOppTrumpFloorPoints, gNextMaxTrumps,
                        gNextMinTrumps, gNextPartnerMaxTrumps, gNextPartnerMinTrumps, gNextPartnerMaxTrumpsPlus,
                        gOppMaxOfMinTrumps, gOppMaxOfMaxTrumps, gPartnerLiveSuits, gBeatOpponentMaster})
        std::fill(values, values + 3, 0);
    Fill(gOppTrumpFloorSlot, static_cast<int>(kNone));
    gOwnTrumpCount = gOwnTrumpsDealt = gTrumpsInHands = gTrumpTricksLed = 0;
    gOwnBelowMaster = gOwnAboveMaster = gCardsAboveMaster = 0;
    gSelfHoldsTopTrump = gPartnerHoldsTopTrump = gTeamHoldsTopTrump = 0;
    gTakerAskedTrumps = gPartnerTrumpLeadUnanswered = 0;
    gPartnerFreshLeadSuit = gPartnerFreshLeadSlot = gOpponentFirstLeadSuit = kNone;
    gOpenSequenceMeld = gPartnerOpenSequenceMeld = 0;
    gBestOpenSequenceMeld = -1;
}

void BuildScalars()
{
    const int p = Player();
    // Comparing counts also gives 1 when no hand has a trump left (0 == 0), so the flag by itself
    // does not promise a trump in this hand.
    gHoldsAllTrumps = IsSuitContract() && gHandSuitCount[p][gTrump] == gSuitCardsInHands[gTrump] ? 1 : 0;
    gEldestHand = GetNextPlayer(gDealer);
    gEldestTeam = gEldestHand & 1;
    const bool played = gPlayPosition > 0;
    gFirstCardSuit = played ? gPlayHistory[0].suit : kNone;
    gFirstCardSlot = played ? gPlayHistory[0].slot : kNone;
    gFullHand = gHandSize[p] == 8 ? 1 : 0;
    gPlainSuitTotal = IsSuitContract() ? 3 : 4;
    gLiveSuitTotal = 0;
    for (int s = 0; s < 4; ++s) gLiveSuitTotal += gSuitCardsInHands[s] > 0;
    gHandCount = gHandSize[p];
    gPartnerHandCount = gHandSize[gCurrentPartner];
    gSuitsHeldCount = gHandSuitsHeld[p];
    // A trick takes five steps of gPlayPosition here: step 5 gives 1, the start of the second
    // trick, and step 7 gives 3.
    gTrickPosition = gPlayPosition % 5 + 1;
    gPlainAcesOfPlayer = CountAcesKnownOrPlayed(kViewOwn, kLevel100, p, gTrump);
    gTurnedSuit = GetTurnedCardSuit();
    gTurnedSlot = GetTurnedCardSlot();
    gIsModerneDeal = IsModernGame() ? 1 : 0;
    gIsCoincheDeal = IsCoinchee() ? 1 : 0;
    const int plainCards = gHandSize[p] - (IsSuitContract() ? gHandSuitCount[p][gTrump] : 0);
    // The relay-capot trump count comes from the coinchée auction deductions;
    // without it the option is in force as it stands.
    gDiscardSignalConvention = GetEffectiveDiscardSignalConvention(gRuleDiscardSignalConvention.current, 0, plainCards);
    const bool climbOption = gRuleMustGoHigherInSuit.current;
    const bool noOvertrump = gRuleNoOvertrumpOnPartner.current;
    // Asked at the lead: would a card led now oblige the others to go higher? The climb option
    // says yes outright; otherwise it follows for trumps unless the option sparing the partner is
    // on.
    gLeadForcesClimbAllTrump = !IsLed() && (climbOption || (gTrump == kAllTrump && !noOvertrump)) ? 1 : 0;
    gLeadForcesClimbSuit = !IsLed() && (climbOption || (IsSuitContract() && !noOvertrump)) ? 1 : 0;
    // The duty needs a master card still in the led suit, since a ruff ends it. Without the climb
    // option it is limited to trumps, and when the no-overtrump option is on it falls away while
    // the partner is winning.
    gMustClimbLedSuit = IsLed() && gMasterSuit == gLedSuit &&
                                (climbOption || ((gLedSuit == gTrump || gTrump == kAllTrump) &&
                                                 (!noOvertrump || AreOpponents(gTrickMaster, p))))
                            ? 1
                            : 0;
    gHighContract = gContractValue != kNone && gContractValue >= 19 ? 1 : 0;
    gHighContractOwnTeam = gHighContract && gTakerTeam == gCurrentTeam ? 1 : 0;
    gDoubledGameNotDecided = 0;
    // Answers for the taking side once gDoubleState is set. In a game not played in points the
    // answer is 1 straight away; with points it depends on whether the contract could end the
    // game.
    if (IsCoinchee() && gDoubleState != kNone && !AreOpponents(p, gTaker)) {
        if (!IsGameInPoints()) {
            gDoubledGameNotDecided = 1;
        } else if (gContractValue != kNone && gContractValue >= 10) {
            // The extra 20 is a margin: with a target of 1000 and 700 before the deal, a score of
            // 250 leaves 970 and the flag is 1, while 300 makes 1020 and gives 0 unless the
            // no-end-of-game option forces 1. The check for 10 above keeps the argument of
            // GetContractValue from going negative.
            const int s = ComputeDealScore(gTrump, gContractValue, kNone, GetContractValue(gContractValue - 10), 0, 0, true);
            gDoubledGameNotDecided =
                gRuleNoEndOfGameDouble.current || GetGameTargetPoints() > s + gGameTotalsBefore[gCurrentTeam] + 20 ? 1 : 0;
        }
    }
    gCapotChance = CanOpponentsBeCapot() ? 1 : 0;
    gSelfNeverLed = gPlayerLeadCount[p] == 0 ? 1 : 0;
    gPartnerNeverLed = gPlayerLeadCount[gCurrentPartner] == 0 ? 1 : 0;
    gOthersNeverLed = gLastLeadByOtherStep == -1 ? 1 : 0;
    gPartnerPlainAces = 0;
    // At all trumps the jack is the best card of a suit, so it is the jacks that are counted
    // there, and in all four suits because no suit equals gTrump.
    const int best = gTrump == kAllTrump ? kTrumpJackSlot : kAce;
    for (int s = 0; s < 4; ++s)
        if (s != gTrump && IsKnownAtLevel(kViewOwn, kLevel70, s, best, gCurrentPartner)) ++gPartnerPlainAces;
    gAlwaysZero = 0;
}

// Outside coinchée no promise was made.
void ClearCoinchePromises()
{
    gPartnerPromisedTrumpHonour = gPartnerPromisedTrumpHonourLength = gPartnerPromisedTopFourTrumps = 0;
    gSelfAskedThreeTens = gSelfBidTrumpAt80 = 0;
    gPartnerAskedSupport = gNextPartnerAskedSupport = gNextAskedSupport = 0;
    // The one flag whose default is 1: with no promises recorded, the partner has made no suit
    // bid.
    gPartnerNoSuitBid = 1;
    gPartnerTensPromised = gSelfTensPromised = gNextTensPromised = 0;
    gOwnAcesPromised = gSelfTopTrumpsPromised = 0;
    gPartnerPromisedNoTens = gNextPromisedNoTens = 0;
    gTwoSuiterPlayer = kNoPlayer;
    gTwoSuiterTeam = 2;
    gTwoSuiterOtherSuit = kNone;
    gTwoSuiterOtherSuitMax = gSelfMinInTwoSuiterSuit = gTwoSuiterExtraStrength = 0;
}

void BuildCoinchePromises()
{
    // Clearing first lets each early return below leave complete defaults behind.
    ClearCoinchePromises();
    if (!IsCoinchee()) return;
    const int n = gBidsRecorded, p = Player(), q = gCurrentPartner, t = gTrump;
    gPartnerPromisedTrumpHonour = HasPromisedJackOrNine(n, q, t) ? 1 : 0;
    gPartnerPromisedTrumpHonourLength = HasPromisedJackOrNineWithLength(n, q, t) ? 1 : 0;
    gPartnerPromisedTopFourTrumps = HasPromisedTopFourTrumps(n, q, t) ? 1 : 0;
    gSelfAskedThreeTens = HasAskedForThreeTens(n, p) ? 1 : 0;
    gSelfBidTrumpAt80 = HasBidSuitAt80(n, p, t) ? 1 : 0;
    gPartnerAskedSupport = AskedForSupport(q, t);
    gPartnerNoSuitBid = HasNoSuitBid(n, q) ? 1 : 0;
    gNextPartnerAskedSupport = AskedForSupport(gNextPartner, t);
    gNextAskedSupport = AskedForSupport(gNextPlayer, t);
    gPartnerTensPromised = CountTensPromised(n, q);
    gSelfTensPromised = CountTensPromised(n, p);
    gNextTensPromised = CountTensPromised(n, gNextPlayer);
    gOwnAcesPromised = CountAcesPromised(n, p);
    gSelfTopTrumpsPromised = CountTopTrumpsPromised(n, p);
    gPartnerPromisedNoTens = HasPromisedNoTens(n, q) ? 1 : 0;
    gNextPromisedNoTens = HasPromisedNoTens(n, gNextPlayer) ? 1 : 0;
    gTwoSuiterPlayer = FindTwoSuitedPromiser(n);
    if (!IsValidPlayer(gTwoSuiterPlayer)) {
        gTwoSuiterPlayer = kNoPlayer;
        return;
    }
    gTwoSuiterTeam = gTwoSuiterPlayer & 1;
    // kNone unless the two-suiter is the taker and just one plain suit is possible for him. The
    // return below keeps kNone from being used as a suit index in MaxCount and MinCount.
    gTwoSuiterOtherSuit = GetTakerOnlyPlainSuit(gTwoSuiterPlayer);
    gTwoSuiterExtraStrength = GetExtraStrengthPromised(n, gTwoSuiterPlayer, t);
    if (gTwoSuiterOtherSuit == kNone) return;
    gTwoSuiterOtherSuitMax = MaxCount(kViewOwn, kLevel90, gTwoSuiterPlayer, gTwoSuiterOtherSuit);
    gSelfMinInTwoSuiterSuit = MinCount(kViewOwn, kLevel90, p, gTwoSuiterOtherSuit);
}

// Which seat's auction asks his partner for a lead, in a high contract.
int FindLeadRequestPlayer()
{
    if (!gHighContract) return kNoPlayer;
    const int n = gBidsRecorded;
    // Seats are tried from 0 up and the first request found settles the matter. A request for aces
    // stands if the asker's partner, seat ^ 2, first led a plain ace; if not, the answer is
    // kNoPlayer and the later seats are not tried.
    for (int seat = 0; seat < 4; ++seat) {
        const int kind = FindLeadRequest(n, seat, nullptr);
        if (kind == kLeadRequestNone) continue;
        if (kind == kLeadRequestAces || kind == kLeadRequestAce)
            return WasFirstLeadPlainAce(gPlayPosition, seat ^ 2) ? seat : kNoPlayer;
        return seat;
    }
    const int capot = FindCapotBidderInSuit(n, gTrump);
    return IsValidPlayer(capot) ? capot : kNoPlayer;
}

void BuildBeatOpponentMaster()
{
    // Position 1 has no master yet and position 4 has nobody left to follow, so just 2 and 3
    // apply. The player must also be free to play below the master card. gTrickMaster is checked
    // as a seat before AreOpponents uses it.
    const bool applies = (gTrickPosition == 2 || gTrickPosition == 3) && gRequiredMinSlot < gMasterSlot &&
                         gMasterSuit != gTrump && IsValidPlayer(gTrickMaster) && AreOpponents(gTrickMaster, Player());
    for (int l : kLevels)
        gBeatOpponentMaster[l] =
            applies ? MayFollowersPlayUnder(kViewOwn, l, Player(), gMasterSuit, gMasterSlot, gTrickPosition) : 0;
}

void BuildTrumpValues()
{
    if (!IsSuitContract()) return;
    const int p = Player(), q = gCurrentPartner, next = gNextPlayer, np = gNextPartner, other = gOtherTeam;
    const int t = gTrump;
    gOwnTrumpCount = gHandSuitCount[p][t];
    gOwnTrumpsDealt = gOwnTrumpCount + gPlayedCountBySuit[p][t];
    gTrumpsInHands = gSuitCardsInHands[t];
    gTrumpTricksLed = gTricksByLedSuit[t];
    for (int l : kLevels) {
        gPartnerMaxTrumps[l] = GetProbableMaxCount(kViewOwn, l, q, t, 0);
        gPartnerMinTrumps[l] = GetProbableMinCount(kViewOwn, l, q, t, 0);
        gPartnerMinTrumpsDealt[l] = gPartnerMinTrumps[l] + gPlayedCountBySuit[q][t];
        gPartnerMaxTrumpsPlus[l] = GetMaxSuitCountWithTrickCard(kViewOwn, l, q, t);
        // The longer of the two hands, not their sum: 3 own trumps and a partner maximum of 2 give
        // 3.
        gTeamMaxTrumps[l] = std::max(gOwnTrumpCount, gPartnerMaxTrumps[l]);
        gTeamMinTrumps[l] = std::max(gOwnTrumpCount, gPartnerMinTrumps[l]);
        gOppTeamMaxTrumps[l] = GetTeamMaxSuitCount(kViewOwn, l, other, t);
        gOppTeamMaxTrumpsRaw[l] = GetProbableTeamLongestMax(kViewOwn, l, other, t, 0);
        gOppTeamMaxTrumpsRefined[l] = GetProbableTeamLongestMax(kViewOwn, l, other, t, 1);
        gOppTeamMaxTrumpsCommon[l] = GetProbableTeamLongestMax(kViewCommon, l, other, t, 0);
        gOppTeamMinTrumps[l] = GetProbableTeamLongest(kViewOwn, l, other, t, 0);
        gOppTeamMinTrumpsRefined[l] = GetProbableTeamLongest(kViewOwn, l, other, t, 1);
        gOppTrumpFloorSlot[l] = GetTeamLowCardEstimate(kViewOwn, l, other, t, 0);
        const int floor = gOppTrumpFloorSlot[l];
        // The floor may be kNone, which must not index kCardPoints; 0 points then stand for an
        // unknown card too.
        gOppTrumpFloorPoints[l] = floor >= 0 && floor <= 9 ? kCardPoints[floor] : 0;
        gNextMaxTrumps[l] = GetProbableMaxCount(kViewOwn, l, next, t, 0);
        gNextMinTrumps[l] = GetProbableMinCount(kViewOwn, l, next, t, 0);
        gNextPartnerMaxTrumps[l] = GetProbableMaxCount(kViewOwn, l, np, t, 0);
        gNextPartnerMinTrumps[l] = GetProbableMinCount(kViewOwn, l, np, t, 0);
        gNextPartnerMaxTrumpsPlus[l] = GetMaxSuitCountWithTrickCard(kViewOwn, l, np, t);
        gOppMaxOfMinTrumps[l] = std::max(gNextMinTrumps[l], gNextPartnerMinTrumps[l]);
        gOppMaxOfMaxTrumps[l] = std::max(gNextMaxTrumps[l], gNextPartnerMaxTrumps[l]);
    }
    // What each side keeps once the trick in progress has taken its due.
    for (int l : kLevels) {
        if (gTrickPosition == 1) {
            gTeamMaxTrumpsAfterTrick[l] = gTeamMaxTrumps[l];
            gTeamMinTrumpsAfterTrick[l] = gTeamMinTrumps[l];
            continue;
        }
        const bool trumpsLed = gLedSuit == t;
        // The player owes a trump when trumps are led or when the situation is a forced trump.
        const int a = gOwnTrumpCount - (trumpsLed || gPlaySituation == kSituationForcedTrump ? 1 : 0);
        // The partner owes one if he has still to play and either trumps are led or he has no card
        // of the led suit at this level. With 3 own trumps and a partner maximum of 4, both owing,
        // the maximum left is max(2, 3) = 3.
        const bool partnerOwes = !HasPlayedToCurrentTrick(q) &&
                                 (trumpsLed || (IsLed() && MaxCount(kViewOwn, l, q, gLedSuit) == 0));
        gTeamMaxTrumpsAfterTrick[l] = std::max(a, gPartnerMaxTrumps[l] - (partnerOwes ? 1 : 0));
        gTeamMinTrumpsAfterTrick[l] = std::max(a, gPartnerMinTrumps[l] - (partnerOwes ? 1 : 0));
    }
}

void BuildLedValues()
{
    for (int l : kLevels) {
        const bool led = IsLed();
        gPartnerMinLed[l] = led ? GetProbableMinCount(kViewOwn, l, gCurrentPartner, gLedSuit, 0) : 0;
        // At the lead the range is 0 to 8, meaning nothing is ruled out. MaxCountAt answers 0 in
        // the same situation, so the two must not be swapped.
        gPartnerMaxLed[l] = led ? GetProbableMaxCount(kViewOwn, l, gCurrentPartner, gLedSuit, 0) : 8;
        gNextMinLed[l] = led ? GetProbableMinCount(kViewOwn, l, gNextPlayer, gLedSuit, 0) : 0;
        gNextMaxLed[l] = led ? GetProbableMaxCount(kViewOwn, l, gNextPlayer, gLedSuit, 0) : 8;
        gNextPartnerMinLed[l] = led ? GetProbableMinCount(kViewOwn, l, gNextPartner, gLedSuit, 0) : 0;
        gNextPartnerMaxLed[l] = led ? GetProbableMaxCount(kViewOwn, l, gNextPartner, gLedSuit, 0) : 8;
    }
    // At the lead nothing is above a master card: the counts are reset rather
    // than left from a former decision.
    if (!IsLed() || gMasterSuit < 0 || gMasterSuit > 3) return;
    gOwnBelowMaster = CountKnownBelowIfHolding(kViewOwn, kLevel100, gMasterSuit, gMasterSlot, Player());
    gOwnAboveMaster = CountKnownAboveIfHolding(kViewOwn, kLevel100, gMasterSuit, gMasterSlot, Player());
    gCardsAboveMaster = CountInPlayAbove(kViewOwn, kLevel100, gMasterSuit, gMasterSlot);
}

void BuildTrumpTempo()
{
    const bool suitContract = IsSuitContract();
    for (int l : kLevels) {
        int tempo = 8, loose = 8, bySuit[4] = {8, 8, 8, 8};
        if (suitContract) {
            const int out = gSuitCardsInHands[gTrump] - gOwnTrumpCount;
            const int k = gTrickPosition - 1;
            // More trumps outside than players still to come means they cannot all fall in this
            // trick. With 8 cards, out = 6 and k = 0 the bound is 8 - 2 - 3 / 4 = 6; with out = 7
            // it is 8 - 2 - 4 / 4 = 5. The condition keeps the dividend above 0.
            if (out > 3 - k) tempo = loose = std::max(0, gHandCount - 2 - (out + k - 3) / 4);
            int o = gHandSize[gNextPlayer] + gHandSize[gNextPartner];
            // Trumps the partner cannot hold must be with the opponents, who together have o
            // cards.
            int t = out - gPartnerMaxTrumps[l];
            if (t > 0) {
                // An odd total means one opponent has already played to this trick. His card is
                // put back on both sides, as if it were a trump, so the hands can be halved
                // evenly.
                if (o % 2 == 1) {
                    ++o;
                    ++t;
                }
                // Rounding up gives the larger share one opponent must have: hands of 8 and 8 with
                // t = 3 make 16 / 2 - 4 / 2 = 6 cards besides trumps at most.
                if (t % 2 == 1) ++t;
                const int u = std::max(0, o / 2 - t / 2);
                if (u < tempo) tempo = loose = u;
            }
        }
        // A hand of h cards with at least m trumps has at most h - m others; the tightest seat
        // sets the bound, the player himself included. Without a trump suit m is 0 and the
        // smallest hand decides.
        for (int seat = 0; seat < 4; ++seat) {
            const int h = gHandSize[seat];
            // The loose form gives back the card a seat has already played, as long as no trump is
            // winning the trick.
            const int hLoose = h + (gMasterSuit != gTrump && HasPlayedToCurrentTrick(seat) ? 1 : 0);
            const int m = suitContract ? GetProbableMinCount(kViewOwn, l, seat, gTrump, 0) : 0;
            tempo = std::min(tempo, h - m);
            loose = std::min(loose, hLoose - m);
            // A seat with at least two trumps, or with one trump in its last two cards, also
            // limits each suit by the most cards it can hold of it; other seats leave the 8 in
            // place.
            if (m >= 2 || (h == 2 && m == 1))
                for (int s = 0; s < 4; ++s) bySuit[s] = std::min(bySuit[s], GetProbableMaxCount(kViewOwn, l, seat, s, 0));
        }
        gTrumpTempo[l] = tempo;
        gTrumpTempoLoose[l] = loose;
        for (int s = 0; s < 4; ++s) {
            gTrumpTempoBySuit[l][s] = bySuit[s];
            // Adds the limits of the plain suits other than s. With a trump suit and untouched
            // limits, a plain suit gets 8 + 8 = 16.
            int others = 0;
            for (int o = 0; o < 4; ++o)
                if (o != s && o != gTrump) others += bySuit[o];
            gTrumpTempoOtherSuits[l][s] = others;
        }
    }
}

void BuildPartnerLiveSuits()
{
    for (int l : kLevels) {
        gPartnerLiveSuits[l] = 0;
        for (int s = 0; s < 4; ++s) gPartnerLiveSuits[l] += MaxCount(kViewOwn, l, gCurrentPartner, s) > 0;
    }
}

void BuildTrumpRequests()
{
    gTakerAskedTrumps = Player() == gTakerPartner && IsValidPlayer(gTaker) &&
                                HasLedPlainWithDrawSignal(gPlayPosition, gTaker)
                            ? 1
                            : 0;
    gPartnerTrumpLeadUnanswered =
        gRuleMustTrumpPartner.current && HasLedUnruffedTrump(gPlayPosition, gCurrentPartner) ? 1 : 0;
}

// Must run after BuildTrumpRequests, because its last step can take back gTakerAskedTrumps, and
// before BuildLeadValues, which reads gPartnerHoldsTopTrump and gTrumpsNotLedYet.
void BuildTopTrumpValues()
{
    gOpponentsMayHoldTrumps = IsSuitContract() && !HasNoSpareTrump(kViewCommon, kLevel70, gNextPlayer) &&
                                      !HasNoSpareTrump(kViewCommon, kLevel70, gNextPartner)
                                  ? 1
                                  : 0;
    if (IsSuitContract()) {
        gSelfHoldsTopTrump = HasTopCardOfSuit(kViewOwn, kLevel90, Player(), gTrump) ? 1 : 0;
        gPartnerHoldsTopTrump = !gSelfHoldsTopTrump && HasTopCardOfSuit(kViewOwn, kLevel90, gCurrentPartner, gTrump);
        gTeamHoldsTopTrump = gSelfHoldsTopTrump || gPartnerHoldsTopTrump ? 1 : 0;
    }
    gTrumpsNotLedYet = IsNoTrumpLedYet(gPlayPosition) ? 1 : 0;
    // With the top trump in the partner's hand, the taker's call for trumps is
    // his partner's to answer by the options.
    if (gTeamHoldsTopTrump && !gSelfHoldsTopTrump && gTrumpsNotLedYet && !gRulePlayMasterTrump.current &&
        gRulePlayTrumpForTaker.current)
        gTakerAskedTrumps = 0;
}

void BuildLeadValues()
{
    const int fresh = FindFirstSuitLeadNotMaster(gPlayPosition, gCurrentPartner);
    gPartnerFreshLeadSuit = fresh >= 0 ? gPlayHistory[fresh].suit : kNone;
    gPartnerFreshLeadSlot = fresh >= 0 ? gPlayHistory[fresh].slot : kNone;
    gOpponentFirstLeadSuit = kNone;
    // The early exits leave kNone. A suit is reported to the taker's partner while an opponent may
    // hold a trump and no trump has been led, unless he has a trump and the taker holds the top
    // one.
    if (gOppTeamMaxTrumps[kLevel90] < 1 || Player() != gTakerPartner) return;
    if (gOwnTrumpCount > 0 && gPartnerHoldsTopTrump) return;
    if (!gTrumpsNotLedYet) return;
    const int step = GetFirstLeadStepOfTeam(gPlayPosition, gOtherTeam);
    if (step < 0) return;
    // Counts a first opposing lead below the ace, and asks that the partner's hand be not all
    // trumps: a minimum of 3 trumps in 4 cards passes, 4 in 4 does not.
    if (gPlayHistory[step].slot < kAce && gPartnerMinTrumps[kLevel90] < gPartnerHandCount)
        gOpponentFirstLeadSuit = gPlayHistory[step].suit;
}

void BuildOpenSequenceMelds()
{
    gOpenSequenceMeld = gPartnerOpenSequenceMeld = 0;
    gBestOpenSequenceMeld = -1;
    if (gPlayPosition != 5 || !AreMeldsAllowed()) return;
    for (int position = 0; position < 4; ++position)
        for (int i = 0; i < 3; ++i) {
            const MeldRecord& meld = gMeldRecords[position][i];
            const MeldStatus& status = gMeldStatus[position][i];
            if (!status.toReveal || status.trumpAtEqualHeight || gMeldApplied[position][i]) continue;
            if (meld.player == Player() || !IsValidPlayer(meld.player) || !IsSequenceMeld(meld.type)) continue;
            gBestOpenSequenceMeld = std::max(gBestOpenSequenceMeld, meld.type);
            const bool usualTop = gTrump == kAllTrump ? meld.topIndex == 7 : meld.topIndex == 5 || meld.topIndex == 2;
            // A compared sequence of three with a usual top is not open; greater length, no
            // comparison or another top makes it open.
            const bool open = !status.compared || GetSequenceLength(meld.type) > 3 || !usualTop;
            if (!open) continue;
            gOpenSequenceMeld = 1;
            if (meld.player == gCurrentPartner) gPartnerOpenSequenceMeld = 1;
        }
}

// The fields the copy writes, as runs of consecutive fields.
struct FieldRun {
    int first, count;
};
// Two runs have a gap between them, or they would be one, so about half the fields at most can
// start a run: 5 fields can give 3 runs, which is 5 / 2 + 1.
struct FieldRuns {
    int count = 0;
    FieldRun runs[kCardFieldCount / 2 + 1];
};

FieldRuns RunsOfFields(const bool (&written)[kCardFieldCount])
{
    FieldRuns r;
    for (int field = 0; field < kCardFieldCount; ++field) {
        if (!written[field]) continue;
        // A field joins the last run when it follows its end: a run from 4 with count 3 takes in
        // field 7, while field 8 after a skipped 7 starts a new one.
        if (r.count > 0 && r.runs[r.count - 1].first + r.runs[r.count - 1].count == field) ++r.runs[r.count - 1].count;
        else r.runs[r.count++] = {field, 1};
    }
    return r;
}

// Every record after the first takes the first one's values of the fields
// written into it: the same values in the same fields as writing each record
// field by field, a few block copies instead of one store per field and record.
void CopyFirstRecordFields(const FieldRuns& r)
{
    const CandidateCard& first = gCandidateCards[0];
    for (int i = 1; i < gCandidateCount; ++i)
        for (int k = 0; k < r.count; ++k)
            std::memcpy(gCandidateCards[i].field + r.runs[k].first, first.field + r.runs[k].first,
                        sizeof(int) * static_cast<std::size_t>(r.runs[k].count));
}

}  // namespace

// Settles the cases in order. A request for three tens is enough. Otherwise a partner bid in the
// suit or a possible belote on the side means 0, and what is left depends on the team's last suit
// bid. ComputePossibleBelote must have run, since gPossibleBelote is read here.
int AskedForSupport(int seat, int suit)
{
    const int n = gBidsRecorded;
    if (HasAskedForThreeTens(n, seat)) return 1;
    if (FindPlayerFirstBidInSuit(n, seat ^ 2, suit) != -1 || gPossibleBelote[seat & 1] >= 1) return 0;
    const int b = FindLastSuitBidOfTeam(n, seat);
    if (b < 0) return 0;
    const int value = gBidRecords[b].value;
    return (value == 15 || value == 16) && !IsOneStepOverOpponents(n, seat, value) ? 1 : 0;
}

// Option 0 switches the convention off. With a relay count, the option number gives way to 4 or 0:
// 3 trumps against 3 plain cards give 4, against 4 plain cards 0. BuildScalars passes a count of
// 0, which returns the option itself.
int GetEffectiveDiscardSignalConvention(int option, int relayCapotTrumps, int plainCards)
{
    if (option == 0) return 0;
    if (relayCapotTrumps == 0) return option;
    return relayCapotTrumps >= plainCards ? 4 : 0;
}

// Counts suits the taker may still hold at level 90; two or more, or none, leave the answer open
// as kNone.
int GetTakerOnlyPlainSuit(int seat)
{
    if (seat != gTaker) return kNone;
    int found = kNone, count = 0;
    for (int s = 0; s < 4; ++s)
        if (s != gTrump && MaxCount(kViewOwn, kLevel90, seat, s) > 0) {
            found = s;
            ++count;
        }
    return count == 1 ? found : kNone;
}

// An upper limit from two sides. A hand of 6 with minimums of 1 and 2 in the other suits has room
// for 3, so maximums of 2 trumps and 3 led cards (5) are cut to 3.
int CapTrumpOrLedCards(int level, int seat, int maxTrumps, int maxLed)
{
    int cards = gHandSize[seat];
    for (int s = 0; s < 4; ++s)
        if (s != gLedSuit && s != gTrump) cards -= MinCount(kViewOwn, level, seat, s);
    return std::min(cards, maxTrumps + maxLed);
}

// Equal minimum and maximum leave no doubt about a count, so each suit must be pinned to the
// player's own length; one open suit gives 0.
int HasSameShapeAsPlayer(int level, int seat)
{
    for (int s = 0; s < 4; ++s) {
        const int own = gHandSuitCount[Player()][s];
        if (MinCount(kViewOwn, level, seat, s) != own || MaxCount(kViewOwn, level, seat, s) != own) return 0;
    }
    return 1;
}

void BuildSituationFeatures()
{
    ResetSituation();
    // The support questions of the auction read the belote points of this decision.
    ComputePossibleBelote();
    gDealPick4 = PickDealDependentIndex(4);
    // Comes before the steps below: they use gHighContract and gTrickPosition, both set here.
    BuildScalars();
    BuildCoinchePromises();
    gLeadRequestPlayer = FindLeadRequestPlayer();
    BuildBeatOpponentMaster();
    // The tempo and lead steps read the trump counts stored here.
    BuildTrumpValues();
    BuildLedValues();
    BuildTrumpTempo();
    BuildPartnerLiveSuits();
    BuildTrumpRequests();
    BuildTopTrumpValues();
    BuildLeadValues();
    BuildOpenSequenceMelds();
    CopySituationIntoCandidates();
}

// The decision-wide values of one field each, and those of a field per level:
// one list read both to write them into the first record and, once, to find
// the runs of fields the other records copy. p is the player to move.
#define SITUATION_SINGLE_FIELDS(X) \
    X(kCardFieldLedSuit, gLedSuit) \
    X(kCardFieldMasterSuit, gMasterSuit) \
    X(kCardFieldMasterSlot, gMasterSlot) \
    X(kCardFieldTrickMaster, gTrickMaster) \
    X(kCardFieldTrickPosition, gTrickPosition) \
    X(kCardFieldIsAllTrump, gTrump == kAllTrump) \
    X(kCardFieldIsSuitContract, gTrump < 4) \
    X(kCardFieldLeadForcesClimbAllTrump, gLeadForcesClimbAllTrump) \
    X(kCardFieldLeadForcesClimbSuit, gLeadForcesClimbSuit) \
    X(kCardFieldRuleMustTrumpPartner, gRuleMustTrumpPartner.current) \
    X(kCardFieldContractTrump, gTrump) \
    X(kCardFieldIsTaker, p == gTaker) \
    X(kCardFieldDealPick4, gDealPick4) \
    X(kCardFieldSuitsHeld, gHandSuitsHeld[p]) \
    X(kCardFieldTakerAskedTrumps, gTakerAskedTrumps) \
    X(kCardFieldTrumpsNotLedYet, gTrumpsNotLedYet) \
    X(kCardFieldOpponentsMayHoldTrumps, gOpponentsMayHoldTrumps) \
    X(kCardFieldHandSize, gHandCount) \
    X(kCardFieldPartnerHandSize, gPartnerHandCount) \
    X(kCardFieldOwnTrumps, gOwnTrumpCount) \
    X(kCardFieldTrumpsInHands, gTrumpsInHands) \
    X(kCardFieldTrumpTricksLed, gTrumpTricksLed) \
    X(kCardFieldTeamTricks, gTricksWon[gCurrentTeam]) \
    X(kCardFieldOpponentTricks, gTricksWon[gOtherTeam]) \
    X(kCardFieldLegalPlainSuits, gLegalPlainSuitCount) \
    X(kCardFieldLowestPlainPoints, gLowestPlainPoints) \
    X(kCardFieldHighestPlainPoints, gHighestPlainPoints) \
    X(kCardFieldSelf, p) \
    X(kCardFieldPartner, gCurrentPartner) \
    X(kCardFieldNextPlayer, gNextPlayer) \
    X(kCardFieldNextPartner, gNextPartner) \
    X(kCardFieldTaker, gTaker) \
    X(kCardFieldTakerPartner, gTakerPartner) \
    X(kCardFieldOnTakingTeam, !AreOpponents(p, gTaker)) \
    X(kCardFieldEldestHand, gEldestHand) \
    X(kCardFieldFirstCardSuit, gFirstCardSuit) \
    X(kCardFieldFirstCardSlot, gFirstCardSlot) \
    X(kCardFieldTurnedSuit, gTurnedSuit) \
    X(kCardFieldTurnedSlot, gTurnedSlot) \
    X(kCardFieldOwnBelowMaster, gOwnBelowMaster) \
    X(kCardFieldOwnAboveMaster, gOwnAboveMaster) \
    X(kCardFieldCardsAboveMaster, gCardsAboveMaster) \
    X(kCardFieldRuleMustUndertrump, gRuleMustUndertrump.current) \
    X(kCardFieldPartnerFreshLeadSuit, gPartnerFreshLeadSuit) \
    X(kCardFieldOpponentFirstLeadSuit, gOpponentFirstLeadSuit) \
    X(kCardFieldSelfHoldsTopTrump, gSelfHoldsTopTrump) \
    X(kCardFieldPartnerHoldsTopTrump, gPartnerHoldsTopTrump) \
    X(kCardFieldSelfNeverLed, gSelfNeverLed) \
    X(kCardFieldOthersNeverLed, gOthersNeverLed) \
    X(kCardFieldPartnerNeverLed, gPartnerNeverLed) \
    X(kCardFieldTeamHoldsTopTrump, gTeamHoldsTopTrump) \
    X(kCardFieldIsCoinche, gIsCoincheDeal) \
    X(kCardFieldPartnerPromisedTrumpHonourLength, gPartnerPromisedTrumpHonourLength) \
    X(kCardFieldHighContract, gHighContract) \
    X(kCardFieldDoubledGameNotDecided, gDoubledGameNotDecided) \
    X(kCardFieldContractValue, gContractValue) \
    X(kCardFieldSelfAskedThreeTens, gSelfAskedThreeTens) \
    X(kCardFieldPartnerAskedSupport, gPartnerAskedSupport) \
    X(kCardFieldPartnerNoSuitBid, gPartnerNoSuitBid) \
    X(kCardFieldNextPartnerAskedSupport, gNextPartnerAskedSupport) \
    X(kCardFieldNextAskedSupport, gNextAskedSupport) \
    X(kCardFieldPartnerTensPromised, gPartnerTensPromised) \
    X(kCardFieldSelfTopTrumpsPromised, gSelfTopTrumpsPromised) \
    X(kCardFieldSelfAcesPromised, gOwnAcesPromised) \
    X(kCardFieldSelfTensPromised, gSelfTensPromised) \
    X(kCardFieldNextPromisedNoTens, gNextPromisedNoTens) \
    X(kCardFieldTwoSuiterPlayer, gTwoSuiterPlayer) \
    X(kCardFieldTwoSuiterOtherSuit, gTwoSuiterOtherSuit) \
    X(kCardFieldTwoSuiterOtherSuitMax, gTwoSuiterOtherSuitMax) \
    X(kCardFieldSelfMinInTwoSuiterSuit, gSelfMinInTwoSuiterSuit) \
    X(kCardFieldLeadRequestPlayer, gLeadRequestPlayer) \
    X(kCardFieldOpenSequenceMeld, gOpenSequenceMeld) \
    X(kCardFieldPartnerOpenSequenceMeld, gPartnerOpenSequenceMeld) \
    X(kCardFieldBestOpenSequenceMeld, gBestOpenSequenceMeld) \
    X(kCardFieldRuleLeadTrumpHigh, gRuleLeadTrumpHigh.current) \
    X(kCardFieldRuleLeadSingletonNine, gRuleLeadSingletonNine.current) \
    X(kCardFieldRulePlayMasterTrump, gRulePlayMasterTrump.current) \
    X(kCardFieldRuleMustGoHigherInSuit, gRuleMustGoHigherInSuit.current) \
    X(kCardFieldCardPlayLevel, gRuleCardPlayLevel.current) \
    X(kCardFieldDiscardConvention, gDiscardSignalConvention) \
    X(kCardFieldReserved136, gAlwaysZero) \
    X(kCardFieldRuleBeloteByKing, gRuleBeloteByKing.current) \
    X(kCardFieldRuleAntiSqueezeSignal, gRuleAntiSqueezeSignal.current)

// Each name is the first of three consecutive record fields, one per level, so the writing adds
// the level to it.
#define SITUATION_LEVEL_FIELDS(X) \
    X(kCardFieldOppTeamMaxTrumps, gOppTeamMaxTrumps) \
    X(kCardFieldOppTeamMaxTrumpsRefined, gOppTeamMaxTrumpsRefined) \
    X(kCardFieldOppTeamMaxTrumpsRaw, gOppTeamMaxTrumpsRaw) \
    X(kCardFieldPartnerMaxTrumps, gPartnerMaxTrumps) \
    X(kCardFieldPartnerMinTrumps, gPartnerMinTrumps) \
    X(kCardFieldPartnerMaxTrumpsPlus, gPartnerMaxTrumpsPlus) \
    X(kCardFieldTrumpTempo, gTrumpTempo) \
    X(kCardFieldOppTrumpFloorSlot, gOppTrumpFloorSlot) \
    X(kCardFieldOppTrumpFloorPoints, gOppTrumpFloorPoints) \
    X(kCardFieldBeatOpponentMaster, gBeatOpponentMaster) \
    X(kCardFieldNextMaxTrumps, gNextMaxTrumps) \
    X(kCardFieldNextPartnerMaxTrumps, gNextPartnerMaxTrumps) \
    X(kCardFieldNextPartnerMaxTrumpsPlus, gNextPartnerMaxTrumpsPlus) \
    X(kCardFieldNextMinTrumps, gNextMinTrumps) \
    X(kCardFieldNextPartnerMinTrumps, gNextPartnerMinTrumps) \
    X(kCardFieldOppMaxOfMinTrumps, gOppMaxOfMinTrumps) \
    X(kCardFieldOppMaxOfMaxTrumps, gOppMaxOfMaxTrumps) \
    X(kCardFieldNextMinLed, gNextMinLed) \
    X(kCardFieldNextMaxLed, gNextMaxLed) \
    X(kCardFieldNextPartnerMinLed, gNextPartnerMinLed) \
    X(kCardFieldNextPartnerMaxLed, gNextPartnerMaxLed) \
    X(kCardFieldPartnerMaxLed, gPartnerMaxLed) \
    X(kCardFieldPartnerLiveSuits, gPartnerLiveSuits)

void CopySituationIntoCandidates()
{
    if (gCandidateCount <= 0) return;
    const int p = Player();
    int* const first = gCandidateCards[0].field;
#define WRITE_SINGLE_FIELD(field, value) first[field] = (value);
    SITUATION_SINGLE_FIELDS(WRITE_SINGLE_FIELD)
#undef WRITE_SINGLE_FIELD
    for (int l = 0; l < 3; ++l) {
#define WRITE_LEVEL_FIELD(field, values) first[(field) + l] = (values)[l];
        SITUATION_LEVEL_FIELDS(WRITE_LEVEL_FIELD)
#undef WRITE_LEVEL_FIELD
        first[kCardFieldNextTrumpOrLedCap + l] = CapTrumpOrLedCards(l, gNextPlayer, gNextMaxTrumps[l], gNextMaxLed[l]);
        first[kCardFieldNextPartnerShapeMatches + l] = HasSameShapeAsPlayer(l, gNextPartner);
        first[kCardFieldNextShapeMatches + l] = HasSameShapeAsPlayer(l, gNextPlayer);
    }
    // The same fields every time: their runs are found once.
    static const FieldRuns runs = [] {
        // Marks the same two lists as the writes above plus the three level fields set by hand. A
        // field written by hand but not marked would reach the first record and stay stale in the
        // others.
        bool written[kCardFieldCount] = {};
#define MARK_SINGLE_FIELD(field, value) written[field] = true;
        SITUATION_SINGLE_FIELDS(MARK_SINGLE_FIELD)
#undef MARK_SINGLE_FIELD
        for (int l = 0; l < 3; ++l) {
#define MARK_LEVEL_FIELD(field, values) written[(field) + l] = true;
            SITUATION_LEVEL_FIELDS(MARK_LEVEL_FIELD)
#undef MARK_LEVEL_FIELD
            written[kCardFieldNextTrumpOrLedCap + l] = written[kCardFieldNextPartnerShapeMatches + l] =
                written[kCardFieldNextShapeMatches + l] = true;
        }
        return RunsOfFields(written);
    }();
    // Fields outside the runs are left alone, so each record keeps what belongs to its own card.
    CopyFirstRecordFields(runs);
}
