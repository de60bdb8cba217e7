// A hand-built candidate table and a clean set of the facts the card rule
// lists read, for tests of the lists row by row.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_features.h"
#include "ai/play/card_choice.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_out_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/play/trump_keeping_features.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace rule_list_fixture {

// Builds, through global state, the position a rule list is tested on, and reads back what the
// list recorded. A test calls ResetRuleFacts first, because the cards depend on the trump and the
// current player it sets. It then adds the hand with AddCard, suit by suit, and calls FinishTable
// once to derive the suit lists, counts and hand points from the rows. Set, SetAt and SetAll
// overwrite single facts of the rows, so that one row of a list can be made to match. After the
// list has run, Explanations copies the recorded ids into a vector that a test can compare in
// order.
inline std::vector<int> Explanations() { return std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount); }

// Every fact the lists read set to 0, no card in hand, a hearts contract taken
// by North with South to lead, the best card-play level and no trick played.
inline void ResetRuleFacts()
{
    // Taking the address and the size of the same variable lets one form clear plain numbers and
    // whole arrays alike. These are globals shared by the tests in a binary, so a fact left out
    // here would carry its value from one test into the next.
    std::memset(&gHandCount, 0, sizeof gHandCount);
    std::memset(&gTrickPosition, 0, sizeof gTrickPosition);
    std::memset(&gOwnTrumpCount, 0, sizeof gOwnTrumpCount);
    // Unlike gOwnTrumpCount, this is not filled in by FinishTable: it stays 0 however many trumps
    // the test adds, until the test sets it.
    std::memset(&gOwnTrumpsDealt, 0, sizeof gOwnTrumpsDealt);
    std::memset(&gOppTeamMaxTrumps, 0, sizeof gOppTeamMaxTrumps);
    std::memset(&gOppTeamMaxTrumpsRaw, 0, sizeof gOppTeamMaxTrumpsRaw);
    std::memset(&gOppTeamMaxTrumpsRefined, 0, sizeof gOppTeamMaxTrumpsRefined);
    std::memset(&gOppTeamMaxTrumpsCommon, 0, sizeof gOppTeamMaxTrumpsCommon);
    std::memset(&gOppTeamMinTrumps, 0, sizeof gOppTeamMinTrumps);
    std::memset(&gOppTeamMinTrumpsRefined, 0, sizeof gOppTeamMinTrumpsRefined);
    std::memset(&gOppTrumpFloorSlot, 0, sizeof gOppTrumpFloorSlot);
    std::memset(&gNextMaxTrumps, 0, sizeof gNextMaxTrumps);
    std::memset(&gNextPartnerMaxTrumps, 0, sizeof gNextPartnerMaxTrumps);
    std::memset(&gNextMinTrumps, 0, sizeof gNextMinTrumps);
    std::memset(&gPartnerMaxTrumps, 0, sizeof gPartnerMaxTrumps);
    std::memset(&gPartnerMinTrumps, 0, sizeof gPartnerMinTrumps);
    std::memset(&gNextMaxLed, 0, sizeof gNextMaxLed);
    std::memset(&gTrumpsInHands, 0, sizeof gTrumpsInHands);
    std::memset(&gTrumpTempo, 0, sizeof gTrumpTempo);
    std::memset(&gTrumpsNotLedYet, 0, sizeof gTrumpsNotLedYet);
    std::memset(&gSelfHoldsTopTrump, 0, sizeof gSelfHoldsTopTrump);
    std::memset(&gPartnerHoldsTopTrump, 0, sizeof gPartnerHoldsTopTrump);
    std::memset(&gTeamHoldsTopTrump, 0, sizeof gTeamHoldsTopTrump);
    std::memset(&gTakerAskedTrumps, 0, sizeof gTakerAskedTrumps);
    std::memset(&gDoubledGameNotDecided, 0, sizeof gDoubledGameNotDecided);
    std::memset(&gFullHand, 0, sizeof gFullHand);
    std::memset(&gHoldsAllTrumps, 0, sizeof gHoldsAllTrumps);
    std::memset(&gSelfNeverLed, 0, sizeof gSelfNeverLed);
    std::memset(&gPartnerTrumpLeadUnanswered, 0, sizeof gPartnerTrumpLeadUnanswered);
    std::memset(&gSelfBidTrumpAt80, 0, sizeof gSelfBidTrumpAt80);
    std::memset(&gPartnerPromisedNoTens, 0, sizeof gPartnerPromisedNoTens);
    std::memset(&gPartnerPromisedTrumpHonourLength, 0, sizeof gPartnerPromisedTrumpHonourLength);
    std::memset(&gPartnerPromisedTopFourTrumps, 0, sizeof gPartnerPromisedTopFourTrumps);
    std::memset(&gLiveSuitTotal, 0, sizeof gLiveSuitTotal);
    std::memset(&gPlainSuitTotal, 0, sizeof gPlainSuitTotal);
    std::memset(&gSuitsHeldCount, 0, sizeof gSuitsHeldCount);
    std::memset(&gPartnerFreshLeadSuit, 0, sizeof gPartnerFreshLeadSuit);
    std::memset(&gPartnerPlainAces, 0, sizeof gPartnerPlainAces);
    std::memset(&gPlainAcesOfPlayer, 0, sizeof gPlainAcesOfPlayer);
    std::memset(&gSelfTensPromised, 0, sizeof gSelfTensPromised);
    std::memset(&gLeadRequestPlayer, 0, sizeof gLeadRequestPlayer);
    std::memset(&gDiscardSignalConvention, 0, sizeof gDiscardSignalConvention);
    std::memset(&gSureTricks, 0, sizeof gSureTricks);
    std::memset(&gSureTricksPlain, 0, sizeof gSureTricksPlain);
    std::memset(&gLongTricks, 0, sizeof gLongTricks);
    std::memset(&gOppSureTricks, 0, sizeof gOppSureTricks);
    std::memset(&gTopWithPartner, 0, sizeof gTopWithPartner);
    std::memset(&gPlainSureTricks, 0, sizeof gPlainSureTricks);
    std::memset(&gPlainSureTricksPlain, 0, sizeof gPlainSureTricksPlain);
    std::memset(&gPlainLongTricks, 0, sizeof gPlainLongTricks);
    std::memset(&gSureTricksInVoids, 0, sizeof gSureTricksInVoids);
    std::memset(&gSuitsWithSure, 0, sizeof gSuitsWithSure);
    std::memset(&gSuitsWithSureHeld, 0, sizeof gSuitsWithSureHeld);
    std::memset(&gSuitsSureOrTopOne, 0, sizeof gSuitsSureOrTopOne);
    std::memset(&gSuitsSureOrTopTwo, 0, sizeof gSuitsSureOrTopTwo);
    std::memset(&gAllPlainSure, 0, sizeof gAllPlainSure);
    std::memset(&gSuitsTopWithSelf, 0, sizeof gSuitsTopWithSelf);
    std::memset(&gSuitsNoSureOpenLead, 0, sizeof gSuitsNoSureOpenLead);
    std::memset(&gSuitsPartnerVoid, 0, sizeof gSuitsPartnerVoid);
    std::memset(&gSuitsShortOfSure, 0, sizeof gSuitsShortOfSure);
    std::memset(&gSuitTopFourPoints, 0, sizeof gSuitTopFourPoints);
    std::memset(&gPointsLeft, 0, sizeof gPointsLeft);
    std::memset(&gOwnMasterPoints, 0, sizeof gOwnMasterPoints);
    std::memset(&gPartnerLowestPoints, 0, sizeof gPartnerLowestPoints);
    std::memset(&gOppTopTrumpDecides, 0, sizeof gOppTopTrumpDecides);
    // Targets and needs are plain independent numbers here. Setting a target does not change the
    // matching need, so a test sets each one its list row reads.
    std::memset(&gTeamTarget, 0, sizeof gTeamTarget);
    std::memset(&gOpponentTarget, 0, sizeof gOpponentTarget);
    std::memset(&gTeamNeed, 0, sizeof gTeamNeed);
    std::memset(&gOpponentNeed, 0, sizeof gOpponentNeed);
    std::memset(&gTrickPointsFor, 0, sizeof gTrickPointsFor);
    std::memset(&gTeamNeedAfterTrick, 0, sizeof gTeamNeedAfterTrick);
    std::memset(&gOpponentNeedAfterTrick, 0, sizeof gOpponentNeedAfterTrick);
    std::memset(&gOpponentsCanReachTarget, 0, sizeof gOpponentsCanReachTarget);
    std::memset(&gLastTwoCardsSafe, 0, sizeof gLastTwoCardsSafe);
    std::memset(&gTrumpControlSelf, 0, sizeof gTrumpControlSelf);
    std::memset(&gTrumpControlOpponent, 0, sizeof gTrumpControlOpponent);
    // The counts over the legal cards from here on are not worked out from the table by
    // FinishTable. They stay 0 after cards are added, even when the fields of the rows would
    // suggest another number, so a test sets them directly.
    std::memset(&gLegalWon, 0, sizeof gLegalWon);
    std::memset(&gLegalWonBySelf, 0, sizeof gLegalWonBySelf);
    std::memset(&gLegalWonByPartner, 0, sizeof gLegalWonByPartner);
    std::memset(&gLegalSurelyWonByPartner, 0, sizeof gLegalSurelyWonByPartner);
    std::memset(&gLegalPartnerRuffs, 0, sizeof gLegalPartnerRuffs);
    std::memset(&gLegalLostToRuff, 0, sizeof gLegalLostToRuff);
    std::memset(&gLegalLostOther, 0, sizeof gLegalLostOther);
    std::memset(&gLegalSurelyLost100, 0, sizeof gLegalSurelyLost100);
    std::memset(&gLegalUndecidedPlainWin, 0, sizeof gLegalUndecidedPlainWin);
    std::memset(&gLegalUndecidedTrumpWin, 0, sizeof gLegalUndecidedTrumpWin);
    std::memset(&gLegalPlainSelfWinsPlain, 0, sizeof gLegalPlainSelfWinsPlain);
    std::memset(&gLegalPlainPartnerWinsPlain, 0, sizeof gLegalPlainPartnerWinsPlain);
    std::memset(&gLegalPlainPartnerWins100, 0, sizeof gLegalPlainPartnerWins100);
    std::memset(&gLegalPlainWinNoPartner, 0, sizeof gLegalPlainWinNoPartner);
    std::memset(&gCashNotCleanCount, 0, sizeof gCashNotCleanCount);
    std::memset(&gCashNotCleanPlainCount, 0, sizeof gCashNotCleanPlainCount);
    std::memset(&gMasterRunSum, 0, sizeof gMasterRunSum);
    std::memset(&gMasterRunSumNoneOut, 0, sizeof gMasterRunSumNoneOut);
    std::memset(&gMasterRunSumPartnerVoid, 0, sizeof gMasterRunSumPartnerVoid);
    std::memset(&gLoserCount, 0, sizeof gLoserCount);
    std::memset(&gLoserCount90, 0, sizeof gLoserCount90);
    std::memset(&gLoserCount100, 0, sizeof gLoserCount100);
    std::memset(&gLoserCountPlain90, 0, sizeof gLoserCountPlain90);
    std::memset(&gLoserCountPlain90b, 0, sizeof gLoserCountPlain90b);
    std::memset(&gLoserSuits, 0, sizeof gLoserSuits);
    std::memset(&gLoserSuitsOppShort, 0, sizeof gLoserSuitsOppShort);
    std::memset(&gPlainSureTricksCapped, 0, sizeof gPlainSureTricksCapped);
    std::memset(&gPlainSureTricksCapped90, 0, sizeof gPlainSureTricksCapped90);
    std::memset(&gPlainSureTricksPlain90, 0, sizeof gPlainSureTricksPlain90);
    std::memset(&gPlainSureTricksPlain100, 0, sizeof gPlainSureTricksPlain100);
    std::memset(&gSuitsPartnerMayBeAbove, 0, sizeof gSuitsPartnerMayBeAbove);
    std::memset(&gSuitsPartnerMayBeAboveUnplayed, 0, sizeof gSuitsPartnerMayBeAboveUnplayed);
    std::memset(&gSuitsPartnerSurelyAbove, 0, sizeof gSuitsPartnerSurelyAbove);
    std::memset(&gSuitsPartnerSurelyAbove90, 0, sizeof gSuitsPartnerSurelyAbove90);
    std::memset(&gSuitsPartnerSurelyAbove90WithTrump, 0, sizeof gSuitsPartnerSurelyAbove90WithTrump);
    std::memset(&gSuitsSureTopPartnerShort, 0, sizeof gSuitsSureTopPartnerShort);
    std::memset(&gSuitsSureTopPartnerBelow90, 0, sizeof gSuitsSureTopPartnerBelow90);
    std::memset(&gPartnerEntries, 0, sizeof gPartnerEntries);
    std::memset(&gOwnWinnersEstimate, 0, sizeof gOwnWinnersEstimate);
    std::memset(&gSpareCardsAfterTrumps, 0, sizeof gSpareCardsAfterTrumps);
    std::memset(&gPartnerTrumpShort, 0, sizeof gPartnerTrumpShort);
    std::memset(&gOppMayHoldMoreTrumps100, 0, sizeof gOppMayHoldMoreTrumps100);
    std::memset(&gEndgameLocked, 0, sizeof gEndgameLocked);
    std::memset(&gOthersHoldOnlyTrumps, 0, sizeof gOthersHoldOnlyTrumps);
    std::memset(&gTrumpEndgame, 0, sizeof gTrumpEndgame);
    std::memset(&gPartnerTrumpsOnly, 0, sizeof gPartnerTrumpsOnly);
    std::memset(&gSelfIsOnlyWinner, 0, sizeof gSelfIsOnlyWinner);
    std::memset(&gPartnerCanRunAll, 0, sizeof gPartnerCanRunAll);
    std::memset(&gPlayOutNow, 0, sizeof gPlayOutNow);
    std::memset(&gRefuseSuitCount, 0, sizeof gRefuseSuitCount);
    std::memset(&gPartnerRefusalDue, 0, sizeof gPartnerRefusalDue);
    std::memset(&gPartnerRefusalAnswered, 0, sizeof gPartnerRefusalAnswered);
    std::memset(&gOwnSuitRefusalDue, 0, sizeof gOwnSuitRefusalDue);
    std::memset(&gNoTrumpDrawReason, 0, sizeof gNoTrumpDrawReason);
    std::memset(&gPromisedAcesLeft, 0, sizeof gPromisedAcesLeft);
    std::memset(&gPromisedTensLeft, 0, sizeof gPromisedTensLeft);
    std::memset(&gHighContract, 0, sizeof gHighContract);
    std::memset(&gAntiSqueezeSignal, 0, sizeof gAntiSqueezeSignal);
    std::memset(gWinnerSuits, 0, sizeof gWinnerSuits);
    std::memset(gOnlyTeamWinner, 0, sizeof gOnlyTeamWinner);
    // AddCard writes only some of the fields of a row, so the others rely on this clearing to read
    // 0.
    std::memset(gCandidateCards, 0, sizeof gCandidateCards);
    // The first AddCard after a reset therefore returns index 0.
    gCandidateCount = 0;
    // The points and slots of the hand summary, as a card choice starts them:
    // FinishTable does not compute them, and an earlier test's would show through.
    gLowestPlainPoints = gHighestPlainPoints = gHighestTrumpPoints = 0;
    // Neither AddCard nor FinishTable writes these two, so they still hold 100 once the hand is
    // complete; a test of a rule that reads them sets them itself.
    gLowestSlotInHand = gLowestPlainSlot = 100;
    // Adding cards does not touch the vision counts, so the cards in hand do not show up in them.
    std::memset(gVisionMinCount, 0, sizeof gVisionMinCount);
    std::memset(gVisionMaxCount, 0, sizeof gVisionMaxCount);
    // FinishTable adds to these counts without clearing them. A second FinishTable without a reset
    // in between would count each card twice, turning three hearts into six.
    std::memset(gHandSuitCount, 0, sizeof gHandSuitCount);
    std::memset(gTricksWon, 0, sizeof gTricksWon);
    gBiddingPhase = 0;
    gCurrentPlayer = kSouth;
    gCurrentPartner = kNorth;
    gCurrentTeam = kTeamNorthSouth;
    gOtherTeam = kTeamEastWest;
    gNextPlayer = kEast;
    gNextPartner = kWest;
    // North as taker makes South, the player to choose a card, the taker's partner, and puts the
    // current team on the taking side. A test from the defenders' view has to change the taker,
    // the taker's partner and the taking team together.
    gTaker = kNorth;
    gTakerPartner = kSouth;
    gTakerTeam = kTeamNorthSouth;
    // AddCard compares with this value when it marks a trump, so a test that wants another trump
    // suit changes it after the reset and before the first card.
    gTrump = kHearts;
    // The contract has a trump suit and a taker but no value; a row that depends on the height
    // needs one set.
    gContractValue = kNone;
    // With no led suit, no master and position 0, the trick is still empty, which is what puts
    // South on lead.
    gLedSuit = kNone;
    gMasterSuit = kNone;
    gMasterSlot = kNone;
    gTrickMaster = kNoPlayer;
    gPlayPosition = 0;
    std::memset(gBidRecords, 0, sizeof gBidRecords);
    gBidsRecorded = gBidPosition = 0;
    ClearBidMeanings();
    gRuleRelayCapots.current = 0;
    // Both this and the lead request player were already set to zero above, so these lines must
    // stay after that clearing. Suits are used as array indexes, and 0 would name a real suit
    // instead of none.
    gPartnerFreshLeadSuit = kNone;
    gLeadRequestPlayer = kNoPlayer;
    // Every cell starts without an owner. AddCard fills in only the current player's cards, so the
    // other three hands stay unassigned unless a test deals them.
    for (auto& suit : gTrueDeal)
        for (int& cell : suit) cell = kNone;
    gRuleBeloteType.current = kClassique;
    gRuleCardPlayLevel.current = 3;
    // These two options do not affect which cards the table marks as legal; that comes only from
    // the argument given to AddCard.
    gRuleMustUndertrump.current = 1;
    gRuleMustTrumpPartner.current = 0;
    // Without this and the selection count below, ids and selected rows from an earlier run could
    // be taken for results of the next one.
    ClearExplanations();
    gRuleSelCount = 0;
}

// Appends a card to the table; the hand summary follows with FinishTable.
inline int AddCard(int suit, int slot, bool legal = true)
{
    // The returned index is the row number that Set and SetAt expect.
    const int index = gCandidateCount++;
    CandidateCard& card = gCandidateCards[index];
    card.field[kCardFieldLegal] = legal ? 1 : 0;
    card.field[kCardFieldCardSuit] = suit;
    card.field[kCardFieldCardSlot] = slot;
    // The card goes to whoever is the current player at this moment, so a change of player belongs
    // before the first card.
    gTrueDeal[suit][slot] = gCurrentPlayer;
    // The points come from the slot alone, whether or not the suit is trump.
    card.field[kCardFieldPoints] = kCardPoints[slot];
    // A trump value of 4 or more means no suit is trump, and then every card is marked plain.
    card.field[kCardFieldIsTrump] = gTrump < 4 && suit == gTrump ? 1 : 0;
    return index;
}

// A field of every level of a triple, or a single field.
inline void Set(int index, int field, int value)
{
    // A triple occupies three neighbouring fields, one for each level, so field must be its first
    // one. For a triple starting at f this writes f, f+1 and f+2; passing f+1 would also write
    // f+3, which lies outside that triple.
    const int levels = field >= kFirstTripleField ? 3 : 1;
    for (int l = 0; l < levels; ++l) gCandidateCards[index].field[field + l] = value;
}
// Writes one level and leaves the other two alone. The level runs from 0 to 2 and makes sense only
// for a triple, since on a single field a level above 0 would land on a neighbour.
inline void SetAt(int index, int field, int level, int value) { gCandidateCards[index].field[field + level] = value; }
inline void SetAll(int field, int value)
{
    // Reaches only the rows added so far; a card added later keeps 0 in this field.
    for (int i = 0; i < gCandidateCount; ++i) Set(i, field, value);
}

// The hand summary of the card choice and the hand counts, from the table, in
// suit order (cards must be added in suit order, ascending slots).
inline void FinishTable()
{
    gHeldSuitCount = gLegalCardCount = gLegalPlainCardCount = 0;
    gLegalSuitCount = gLegalPlainSuitCount = 0;
    gTrumpIsLegal = 0;
    // Stays -1 when the table is empty or no card is legal.
    gFirstLegalCandidate = -1;
    gHandPoints = 0;
    // Example with hearts as trump: a plain suit with one legal and one illegal card, then one
    // legal heart, gives 2 held suits, 2 legal cards of which 1 is plain, 2 legal suits of which 1
    // is plain, and gTrumpIsLegal 1.
    for (int i = 0; i < gCandidateCount; ++i) {
        const int* f = gCandidateCards[i].field;
        const int suit = f[kCardFieldCardSuit];
        const bool trump = gTrump < 4 && suit == gTrump;
        // Points and suit counts cover the whole hand, so they are taken before illegal cards are
        // skipped. The points are read from the slot again, so changing the points field of a row
        // does not alter this sum.
        gHandPoints += kCardPoints[f[kCardFieldCardSlot]];
        ++gHandSuitCount[gCurrentPlayer][suit];
        // Only the last suit noted is compared, which is why the cards must come grouped by suit.
        // Spades, hearts, spades would list three held suits and move the first spade candidate to
        // the third row.
        if (gHeldSuitCount == 0 || gHeldSuits[gHeldSuitCount - 1] != suit) {
            gHeldSuits[gHeldSuitCount++] = suit;
            // Written for held suits only, so an entry means something only for a suit listed in
            // gHeldSuits.
            gSuitFirstCandidate[suit] = i;
        }
        if (!f[kCardFieldLegal]) continue;
        if (gFirstLegalCandidate < 0) gFirstLegalCandidate = i;
        ++gLegalCardCount;
        if (!trump) ++gLegalPlainCardCount;
        // Illegal cards never get here, so a legal, an illegal and a legal card of one suit still
        // count as one legal suit.
        if (gLegalSuitCount > 0 && gLegalSuits[gLegalSuitCount - 1] == suit) continue;
        gLegalSuits[gLegalSuitCount++] = suit;
        if (trump) gTrumpIsLegal = 1;
        else gLegalPlainSuits[gLegalPlainSuitCount++] = suit;
    }
    gHandCount = gCandidateCount;
    // The check keeps a trump value of 4 or more from being used as a suit index and gives 0 own
    // trumps instead.
    gOwnTrumpCount = gTrump < 4 ? gHandSuitCount[gCurrentPlayer][gTrump] : 0;
    // A second pass is needed because the totals are known only after the last card has been
    // counted. It overwrites these three fields in every row, so a test that wants other values
    // there sets them after FinishTable.
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        f[kCardFieldHandSize] = gHandCount;
        f[kCardFieldOwnTrumps] = gOwnTrumpCount;
        f[kCardFieldSuitCount] = gHandSuitCount[gCurrentPlayer][f[kCardFieldCardSuit]];
    }
}

}  // namespace rule_list_fixture
