#include "ai/play/card_choice.h"

#include <cstring>
#include <optional>

#include "ai/play/belote_policy.h"
#include "ai/play/candidate_card.h"
#include "ai/play/discard_rules.h"
#include "ai/play/follow_rules.h"
#include "ai/play/lead_rules.h"
#include "ai/play/ruff_rules.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/belote.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

int gPlaySituation;

int gHeldSuitCount;
int gHeldSuits[4];
int gLegalCardCount;
int gFirstLegalCandidate = -1;
int gLegalPlainCardCount;
int gLegalSuitCount;
int gLegalSuits[4];
int gLegalPlainSuitCount;
int gLegalPlainSuits[4];
std::uint8_t gTrumpIsLegal;
std::uint8_t gPlainSuitsAllSingletons;
int gHandPoints;
int gLowestSlotInHand;
int gLowestPlainSlot;
int gLowestPlainPoints;
int gHighestPlainPoints;
int gHighestTrumpPoints;
int gOutstandingCardCount;
int gOutstandingCardPoints[kOutstandingCardCapacity];

int gChosenCardCandidate;
int gChosenCardSuit = kNone;
int gChosenCardSlot = kNone;
int gChosenCardBeloteCall;
std::uint8_t gOnlyLegalCardIsBelote;

namespace {

constexpr int kNoSlotYet = 100;

// At no-trump and all-trump no suit counts as the trump suit here.
bool IsTrumpCard(int suit) { return gTrump < 4 && suit == gTrump; }

void ResetHandSummary()
{
    gHeldSuitCount = 0;
    gLegalCardCount = 0;
    gFirstLegalCandidate = -1;
    gLegalPlainCardCount = 0;
    gLegalSuitCount = 0;
    gLegalPlainSuitCount = 0;
    gTrumpIsLegal = 0;
    gPlainSuitsAllSingletons = 1;
    gHandPoints = 0;
    gLowestSlotInHand = kNoSlotYet;
    gLowestPlainSlot = kNoSlotYet;
    // A defined value even for a hand of trumps only, so no former decision shows through.
    gLowestPlainPoints = 0;
    gHighestPlainPoints = 0;
    gHighestTrumpPoints = 0;
    gOutstandingCardCount = 0;
    gCandidateCount = 0;
}

void MarkCandidateLegal(int index)
{
    CandidateCard& card = gCandidateCards[index];
    const int suit = card.field[kCardFieldCardSuit];
    if (gLegalCardCount == 0) gFirstLegalCandidate = index;
    card.field[kCardFieldLegal] = 1;
    ++gLegalCardCount;
    if (!IsTrumpCard(suit)) ++gLegalPlainCardCount;
    if (gLegalSuitCount > 0 && gLegalSuits[gLegalSuitCount - 1] == suit) return;
    gLegalSuits[gLegalSuitCount++] = suit;
    if (IsTrumpCard(suit)) gTrumpIsLegal = 1;
    else gLegalPlainSuits[gLegalPlainSuitCount++] = suit;
}

void SummariseCard(int suit, int slot)
{
    const int points = kCardPoints[slot];
    gHandPoints += points;
    if (slot < gLowestSlotInHand) gLowestSlotInHand = slot;
    if (IsTrumpCard(suit)) {
        if (points > gHighestTrumpPoints) gHighestTrumpPoints = points;
        return;
    }
    if (slot < gLowestPlainSlot) {
        gLowestPlainSlot = slot;
        gLowestPlainPoints = points;
    }
    if (points > gHighestPlainPoints) gHighestPlainPoints = points;
}

void AppendCandidate(int suit, int slot)
{
    const int index = gCandidateCount++;
    CandidateCard& card = gCandidateCards[index];
    // Every record starts from zero: no field shows a former decision's value.
    std::memset(&card, 0, sizeof card);
    card.field[kCardFieldCardSuit] = suit;
    card.field[kCardFieldCardSlot] = slot;
    SummariseCard(suit, slot);
    if (gHeldSuitCount == 0 || gHeldSuits[gHeldSuitCount - 1] != suit) {
        gHeldSuits[gHeldSuitCount++] = suit;
        gSuitFirstCandidate[suit] = index;
        if (!IsTrumpCard(suit) && gHandSuitCount[gCurrentPlayer][suit] > 1) gPlainSuitsAllSingletons = 0;
    }
    if (IsCardAllowed(suit, slot)) MarkCandidateLegal(index);
}

// The points of every card the three other players still hold, slot by slot.
void CollectOutstandingCardPoints()
{
    for (int slot = 0; slot < 10; ++slot)
        for (int suit = 0; suit < 4; ++suit) {
            const int holder = gTrueDeal[suit][slot];
            if (holder >= 10 || holder == gCurrentPlayer) continue;
            if (gOutstandingCardCount < kOutstandingCardCapacity)
                gOutstandingCardPoints[gOutstandingCardCount++] = kCardPoints[slot];
        }
}

void SetChosenCandidate(int index)
{
    gChosenCardCandidate = index;
    gChosenCardSuit = gCandidateCards[index].field[kCardFieldCardSuit];
    gChosenCardSlot = gCandidateCards[index].field[kCardFieldCardSlot];
}

void ChooseSingleLegalCard()
{
    gChosenCardCandidate = gFirstLegalCandidate;
    gChosenCardSuit = GetFirstLegalCardSuit();
    gChosenCardSlot = GetFirstLegalCardSlot();
    SetExplanation(kExplainSingleCard);
}

void RunSituationRules()
{
    switch (gPlaySituation) {
    case kSituationLead: RunLeadRules(); break;
    case kSituationFollowSuit: RunFollowSuitRules(); break;
    case kSituationForcedTrump: RunForcedTrumpRules(); break;
    default: RunFreeChoiceRules(); break;
    }
}

void ChooseCardByRules()
{
    ClearExplanations();
    DeterminePlaySituation();
    BuildCandidateFeatures();
    // Each situation's list starts from an empty selection (the feature scripts
    // leave theirs behind) and ends by choosing from what it selected.
    RunSituationRules();
}

}  // namespace

void BuildCandidateCards()
{
    ResetHandSummary();
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot)
            if (gTrueDeal[suit][slot] == gCurrentPlayer && gCandidateCount < kMaxCandidates) AppendCandidate(suit, slot);
    CollectOutstandingCardPoints();
}

void DeterminePlaySituation()
{
    if (gPlayPosition % 5 == 0) gPlaySituation = kSituationLead;
    else if (gLegalSuitCount >= 2) gPlaySituation = kSituationFreeChoice;
    else if (gLegalSuitCount == 1 && gLegalSuits[0] == gLedSuit) gPlaySituation = kSituationFollowSuit;
    else if (gLegalSuitCount == 1 && gLegalSuits[0] == gTrump) gPlaySituation = kSituationForcedTrump;
    else gPlaySituation = kSituationFreeChoice;
}

void ChooseFirstLegalCardFallback()
{
    SetChosenCandidate(gFirstLegalCandidate >= 0 ? gFirstLegalCandidate : 0);
    SetExplanation(kExplainCardError);
}

int GetFirstLegalCardSuit()
{
    if (gFirstLegalCandidate < 0) return kNone;
    return gCandidateCards[gFirstLegalCandidate].field[kCardFieldCardSuit];
}

int GetFirstLegalCardSlot()
{
    if (gFirstLegalCandidate < 0) return kNone;
    const int suit = gCandidateCards[gFirstLegalCandidate].field[kCardFieldCardSuit];
    const int slot = gCandidateCards[gFirstLegalCandidate].field[kCardFieldCardSlot];
    if (slot == kQueen && gRuleBeloteByKing.current &&
        GetBeloteStatusOfCard(gCurrentPlayer, suit, slot) == kBeloteFirst)
        return kKing;
    return slot;
}

namespace {

// An only legal card without belote is played as it is: nothing of the
// decision reads the views, whose rebuild may wait for a later reader.
bool DoesDecisionReadViews()
{
    if (gLegalCardCount != 1) return true;
    const CandidateCard& card = gCandidateCards[gFirstLegalCandidate];
    return GetBeloteStatusOfCard(gCurrentPlayer, card.field[kCardFieldCardSuit], card.field[kCardFieldCardSlot]) !=
           kBeloteNone;
}

}  // namespace

void ChooseComputerCard()
{
    // The candidates read the deal and the trick alone, not the views.
    BuildCandidateCards();
    const bool readsViews = DoesDecisionReadViews();
    if (readsViews) CompletePendingVision();
    // From here to the card chosen the vision stands still; a decision that
    // reads no view has nothing to keep.
    std::optional<DecisionMemoScope> memo;
    if (readsViews) memo.emplace();
    if (gCandidateCount == 0) {
        // Nothing to play: leave the engine's own fallback to act.
        ClearExplanations();
        return;
    }
    if (gLegalCardCount == 1) ChooseSingleLegalCard();
    else ChooseCardByRules();
    DecideBeloteAndSignal();
}
