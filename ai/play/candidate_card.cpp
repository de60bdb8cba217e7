/*
 * Keeps the table of the mover's cards that the feature groups fill and the card rules then query.
 * BuildCandidateCards must first create the records, mark the legal ones and set each held suit's
 * first index, and the play situation must be known before the feature groups run. The accessors
 * turn a suit or a certainty level into a table position without range checks. The setters at the
 * end write rule parameters into the legal records alone.
 */
#include "ai/play/candidate_card.h"

#include <cassert>

#include "ai/play/feature_groups.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/vision_queries.h"
#include "engine/deal_model.h"

CandidateCard gCandidateCards[kMaxCandidates];
int gCandidateCount;
// Written only for suits in the hand, so a void suit's entry may be left over from an earlier
// decision.
int gSuitFirstCandidate[4];
const KeptTablePages kCandidatePages(gCandidateCards);

void BuildCandidateFeatures()
{
    BuildSituationFeatures();
    BuildSuitStatistics();
    BuildScoreFeatures();
    // Must precede the outlooks: it marks each suit's top and bottom card, which they read when
    // merging the possible winners.
    BuildCardBasics();
    BuildCardOutlooks();
    BuildSuitFeatures();
    BuildTopTrumpRun();
    BuildRuffThreats();
    // The doubleton codes read this decision's trump control, so it comes first.
    BuildTrumpControl();
    BuildDoubletonCodes();
    BuildLegalCardCounts();
    BuildHandPlan();
    BuildSignalDiscardFlags();
    BuildSuitsToClear();
    BuildEndgameFeatures();
    BuildPlayOutEstimate();
    BuildNoTrumpDrawReason();
    BuildAntiSqueezeSignal();
    BuildDiscardSignals();
}

namespace {

// At level 1 field 210 is read at 211, while field 30 stays 30.
int FieldAtLevel(int field, int level) { return field >= kFirstTripleField ? field + level : field; }

int TopCandidateIndex(int suit)
{
    // Relies on a suit's records standing together: first index 3 with four cards gives 6. The
    // suit must be held, as a count of 0 would point before its first record.
    return gSuitFirstCandidate[suit] + gHandSuitCount[gCurrentPlayer][suit] - 1;
}

}  // namespace

int GetCandidateFeature(int index, int field, int level)
{
    return gCandidateCards[index].field[FieldAtLevel(field, level)];
}

int GetCandidateFeatureAt90(int index, int field) { return GetCandidateFeature(index, field, 1); }

int GetLowestCardFeature(int suit, int field, int level)
{
    return GetCandidateFeature(gSuitFirstCandidate[suit], field, level);
}

int GetFirstCardFeatureOfSuit(int suit, int field) { return GetLowestCardFeature(suit, field, 1); }

int GetTopCardFeature(int suit, int field, int level)
{
    return GetCandidateFeature(TopCandidateIndex(suit), field, level);
}

int GetTopCardFeatureAt90(int suit, int field) { return GetTopCardFeature(suit, field, 1); }

CandidateCard& GetTopCardRecord(int suit) { return gCandidateCards[TopCandidateIndex(suit)]; }
CandidateCard& GetLowestCardRecord(int suit) { return gCandidateCards[gSuitFirstCandidate[suit]]; }

CandidateCard* FindCandidateByFeature(int field, int level, int value)
{
    for (int i = 0; i < gCandidateCount; ++i)
        if (GetCandidateFeature(i, field, level) == value) return &gCandidateCards[i];
    return nullptr;
}

// Needs the top-of-suit marks from BuildCardBasics, which leave one record per held suit to
// compare.
CandidateCard* FindTopCandidateByFeature(int field, int level, int value)
{
    for (int i = 0; i < gCandidateCount; ++i)
        if (gCandidateCards[i].field[kCardFieldIsTopOfSuit] && GetCandidateFeature(i, field, level) == value)
            return &gCandidateCards[i];
    return nullptr;
}

CandidateCard& FindCandidateOfCard(int suit, int slot)
{
    // The scan runs on past the suit's last card, and comparing the suit as well keeps a left-over
    // first index from matching another suit's card.
    if (suit >= 0 && suit <= 3)
        for (int i = gSuitFirstCandidate[suit]; i >= 0 && i < gCandidateCount; ++i)
            if (gCandidateCards[i].field[kCardFieldCardSuit] == suit &&
                gCandidateCards[i].field[kCardFieldCardSlot] == slot)
                return gCandidateCards[i];
    assert(!"FindCandidateOfCard: the card is not in the hand");
    return gCandidateCards[0];
}

bool gUnchangedRerunsSkipped = true;
bool gUnreadFieldsSkipped = true;

bool SetOwnCardsUpToSlot(int slot)
{
    int countBySuit[4];
    for (int s = 0; s < 4; ++s) countBySuit[s] = CountOwnCardsAtOrBelow(s, slot);
    bool changed = false;
    for (int i = 0; i < gCandidateCount; ++i) {
        CandidateCard& card = gCandidateCards[i];
        // Illegal records keep their old count and have no say in the result.
        if (!card.field[kCardFieldLegal]) continue;
        int& count = card.field[kCardFieldOwnCardsUpToSlot];
        const int value = countBySuit[card.field[kCardFieldCardSuit]];
        // Compared before the count is overwritten, and one difference is enough to keep the
        // result true.
        changed = changed || count != value;
        count = value;
    }
    return changed;
}

// Both slots index the points table directly, so they must be valid slots.
void SetParamPointsAD(int slotA, int slotD)
{
    for (int i = 0; i < gCandidateCount; ++i) {
        CandidateCard& card = gCandidateCards[i];
        if (!card.field[kCardFieldLegal]) continue;
        card.field[kCardFieldParamPointsA] = kCardPoints[slotA];
        card.field[kCardFieldParamPointsD] = kCardPoints[slotD];
    }
}

void SetParamPointsBC(int slotB, int slotC)
{
    for (int i = 0; i < gCandidateCount; ++i) {
        CandidateCard& card = gCandidateCards[i];
        if (!card.field[kCardFieldLegal]) continue;
        card.field[kCardFieldParamPointsB] = kCardPoints[slotB];
        card.field[kCardFieldParamPointsC] = kCardPoints[slotC];
    }
}
