// A hand-built candidate table and situation for the card rule lists: every
// feature fact and trick value starts from a defined state, rows are added by
// card and their fields set by number, and the list's choice is read back as
// the chosen row and the explanation list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/card_features.h"
#include "ai/play/discard_signal_features.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_out_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace card_rule_fixture {

// Puts the globals that the card rules read into a known state before each test, then lets the
// test describe a hand one card at a time. SetUp clears the facts and the candidate table and lays
// out one trick. AddCard then fills rows and running totals from gTrump and gCurrentPlayer, so a
// test that wants another trump or player must change them before its first card. Set and
// SetAtLevel adjust fields of a row already added, and Explanations copies out the ids once a list
// has run.
template <typename T>
void Zero(T& value) { std::memset(&value, 0, sizeof value); }

// The facts are globals and outlive a test, so a fact missing from this list would carry its value
// into the next one. Zero takes a reference and clears the full size of what it is given, which
// lets single values and arrays share the same call.
inline void ResetFeatureFacts()
{
    Zero(gHandCount); Zero(gTrickPosition); Zero(gOwnTrumpCount); Zero(gOppTeamMaxTrumps); Zero(gNextMaxTrumps);
    Zero(gNextPartnerMaxTrumps); Zero(gNextMinTrumps); Zero(gNextPartnerMinTrumps); Zero(gOppTeamMinTrumps);
    Zero(gPartnerMaxTrumps); Zero(gPartnerMinTrumps); Zero(gTeamMinTrumpsAfterTrick); Zero(gPartnerMinLed);
    Zero(gNextMinLed); Zero(gNextPartnerMinLed); Zero(gTrumpsInHands); Zero(gTrumpsNotLedYet); Zero(gCapotChance);
    Zero(gMustClimbLedSuit); Zero(gHighContractOwnTeam); Zero(gSelfHoldsTopTrump); Zero(gPartnerHoldsTopTrump);
    Zero(gTeamHoldsTopTrump); Zero(gTakerAskedTrumps); Zero(gTrumpTempo); Zero(gTrumpTempoLoose);
    Zero(gTrumpTempoOtherSuits); Zero(gPartnerAskedSupport); Zero(gNextAskedSupport); Zero(gNextPartnerAskedSupport);
    Zero(gOwnAcesPromised); Zero(gSelfTensPromised); Zero(gNextTensPromised); Zero(gDiscardSignalConvention);
    Zero(gTwoSuiterExtraStrength);
    // Zero is a real seat, team and suit, so these four need their own empty values; zeroed, they
    // would name a player or a suit.
    gLeadRequestPlayer = kNoPlayer;
    gTwoSuiterPlayer = kNoPlayer;
    gTwoSuiterTeam = kNoTeam;
    gTwoSuiterOtherSuit = kNone;

    Zero(gOppTeamMaxInSuit); Zero(gSureTricksPlain); Zero(gLongTricksPlain); Zero(gSureTricks); Zero(gOppSureTricks);
    Zero(gOppLongTricks); Zero(gPartnerMaxInSuit); Zero(gHasSureTrick); Zero(gPlainSureTricks);
    Zero(gPlainSureTricksPlain); Zero(gOppSureTricksPlain); Zero(gSureTricksInVoids); Zero(gSuitsWithSure);
    Zero(gSuitsSureOrTopOne); Zero(gNextLiveSuits); Zero(gExtraPointsSeen); Zero(gTeamTarget); Zero(gOpponentTarget);
    Zero(gTeamNeed); Zero(gOpponentNeed); Zero(gGameNeed); Zero(gTrickPointsFor); Zero(gTrickPointsAgainst);
    Zero(gTeamNeedAfterTrick); Zero(gOpponentNeedAfterTrick); Zero(gGameNeedAfterTrick);
    Zero(gOpponentsCanReachTarget); Zero(gLastTwoCardsSafe);
    gOpponentNeedSlot = 9;

    Zero(gWinnerIsTeam); Zero(gTrumpControlSelf);
    Zero(gLegalWon); Zero(gLegalWonBySelf); Zero(gLegalWonByPartner); Zero(gLegalSurelyWonByPartner);
    Zero(gLegalPartnerRuffs); Zero(gLegalLostToRuff); Zero(gLegalLostOther); Zero(gLegalPlainNotWon70);
    Zero(gLegalPlainSelfWinsPlain); Zero(gLegalPlainPartnerWinsPlain); Zero(gCashNotCleanCount);
    Zero(gNextOpponentRuffCode); Zero(gLoserSuitsWithSure); Zero(gMasterRunRaw); Zero(gLoserCount);
    Zero(gLoserCount100); Zero(gLoserCountAfterTrumps); Zero(gPlainSureTricksCapped); Zero(gPlainSureTricksCapped90);
    Zero(gPlainSureTricksRuffSafe); Zero(gSuitsPartnerMayBeAbove); Zero(gSuitsSureTopPartnerShort);
    Zero(gSuitsSureTopPartnerBelow); Zero(gOppMayHoldMoreTrumps100);

    Zero(gEndgameLocked); Zero(gOthersHoldOnlyTrumps); Zero(gTrumpEndgame); Zero(gPartnerTrumpsOnly);
    Zero(gSelfIsOnlyWinner); Zero(gSomeWinnerStuck); Zero(gSingleWinnerIsPartner); Zero(gSingleWinnerIsNext);
    Zero(gStuckWinnerCount); Zero(gStuckWinners); Zero(gWinnersHoldOneSuit);
    Zero(gPlayOutNow); Zero(gTrumpLossPointsRaw); Zero(gPlayOutLossEstimate); Zero(gPlayOutPointsNeeded);
    Zero(gCallPossible); Zero(gCallCandidateCount); Zero(gCallCandidateSuits); Zero(gCallTopUnknownCount);
    Zero(gCallDirect); Zero(gCallIndirect); Zero(gCallIndirectCount); Zero(gSuitWorthCall);
    Zero(gAntiSqueezeSignalCount);
    gAntiSqueezeSignal = 0;
    gHighContract = 0;
}

// East to play, South the taker with hearts, South's Ace of clubs leads the
// trick; card strategy 3 unless a test lowers it.
class CardRuleTest : public ::testing::Test {
 protected:
    // The fact reset has to come first: it zeroes gTrickPosition, which is set to 2 further down
    // for this trick.
    void SetUp() override
    {
        ResetFeatureFacts();
        std::memset(gCandidateCards, 0, sizeof gCandidateCards);
        gCandidateCount = 0;
        // Row 0 is a valid first row, so a suit without cards is marked by -1, and AddCard tests
        // for a negative value.
        for (int& first : gSuitFirstCandidate) first = -1;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k) gVisionTable[kViewOwn][kLevel100][s][k] = kCellNoCard;
        std::memset(gHandSuitCount, 0, sizeof gHandSuitCount);
        gBiddingPhase = 0;
        gTrump = kHearts;
        gContractValue = kNone;
        gDoubleState = kNone;
        gTaker = kSouth;
        gTakerPartner = kNorth;
        gTakerTeam = kTeamNorthSouth;
        gCurrentPlayer = kEast;
        gCurrentPartner = kWest;
        gCurrentTeam = kTeamEastWest;
        gOtherTeam = kTeamNorthSouth;
        gNextPlayer = kNorth;
        gNextPartner = kSouth;
        // The two positions count from different starts: the second player to the trick has 1 here
        // and 2 in gTrickPosition.
        gPlayPosition = 1;
        gLedSuit = kClubs;
        gMasterSuit = kClubs;
        gMasterSlot = kAce;
        gTrickMaster = kSouth;
        gTrickPosition = 2;
        std::memset(gTricksWon, 0, sizeof gTricksWon);
        gRuleCardPlayLevel.current = 3;
        gRuleMustGoHigherInSuit.current = 0;
        ClearExplanations();
        gRuleSelCount = 0;
        ResetHandSummaryFacts();
    }

    // Empties the totals that AddCard builds up. The row count, the first row of each suit and the
    // suit counts per player are not touched here; SetUp clears those itself.
    void ResetHandSummaryFacts()
    {
        gLegalCardCount = 0;
        gLegalPlainCardCount = 0;
        gLegalSuitCount = 0;
        gLegalPlainSuitCount = 0;
        gTrumpIsLegal = 0;
        gHeldSuitCount = 0;
        gFirstLegalCandidate = -1;
        gHighestPlainPoints = 0;
        gLowestPlainPoints = 0;
        // Slots run from 0 to 9, so the first card added always replaces this value.
        gLowestSlotInHand = 100;
    }

    // Appends a legal card of the player to move (rows must come in suit and
    // slot order) and keeps the hand summary in step.
    int AddCard(int suit, int slot)
    {
        const int row = gCandidateCount++;
        // Fields not written below keep the zero from SetUp until a test sets them.
        CandidateCard& card = gCandidateCards[row];
        card.field[kCardFieldLegal] = 1;
        card.field[kCardFieldCardSuit] = suit;
        card.field[kCardFieldCardSlot] = slot;
        card.field[kCardFieldPoints] = kCardPoints[slot];
        // Trump is judged at the moment the card is added; changing gTrump later leaves this flag
        // and the plain totals as they were.
        card.field[kCardFieldIsTrump] = suit == gTrump ? 1 : 0;
        gVisionTable[kViewOwn][kLevel100][suit][slot] = gCurrentPlayer;
        // Only the first card of a suit enters the suit lists. With hearts as trump, two clubs and
        // a heart give two held suits, one legal plain suit and gTrumpIsLegal 1, against three
        // legal cards.
        if (gSuitFirstCandidate[suit] < 0) {
            gSuitFirstCandidate[suit] = row;
            gHeldSuits[gHeldSuitCount++] = suit;
            gLegalSuits[gLegalSuitCount++] = suit;
            if (suit == gTrump) gTrumpIsLegal = 1;
            else gLegalPlainSuits[gLegalPlainSuitCount++] = suit;
        }
        ++gHandSuitCount[gCurrentPlayer][suit];
        if (gFirstLegalCandidate < 0) gFirstLegalCandidate = row;
        ++gLegalCardCount;
        // Trumps stay out of the plain count and points, while the lowest slot below is taken over
        // all suits.
        if (suit != gTrump) {
            ++gLegalPlainCardCount;
            if (kCardPoints[slot] > gHighestPlainPoints) gHighestPlainPoints = kCardPoints[slot];
        }
        if (slot < gLowestSlotInHand) gLowestSlotInHand = slot;
        gHandCount = gCandidateCount;
        return row;
    }

    // A field of 205 or more is set at 70%, 90% and 100% alike.
    static void Set(int row, int field, int value)
    {
        // A field with levels takes three neighbouring places, so setting 205 writes 205, 206 and
        // 207. The number passed must be the first of its three; starting at 206 would spill into
        // the next field.
        const int levels = field >= kFirstTripleField ? 3 : 1;
        for (int level = 0; level < levels; ++level) gCandidateCards[row].field[field + level] = value;
    }
    // Level 0, 1 or 2 stands for 70%, 90% or 100%. A field without levels needs level 0, as
    // anything higher lands on its neighbour.
    static void SetAtLevel(int row, int field, int level, int value) { gCandidateCards[row].field[field + level] = value; }

    static std::vector<int> Explanations()
    {
        return std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount);
    }
};

}  // namespace card_rule_fixture
