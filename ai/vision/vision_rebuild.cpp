#include "ai/vision/vision_rebuild.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions.h"
#include "ai/play/play_interpretation.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"

int gVisionLastStep = -1;
int gDeductionLastStep = -1;
bool gDeriveOwnCertainLevel = true;

namespace {

int StartMaskOfView(int view)
{
    return view == kViewOwn ? kCellUnknown + (1 << gCurrentPlayer) : kCellUnknown;
}

void ResetSuitCounts(int view)
{
    for (int p = 0; p < 4; ++p) {
        const bool unknown = IsHandUnknownInView(view, p);
        for (int s = 0; s < 4; ++s) {
            const int count = gHandSuitCount[p][s];
            gVisionExactCount[view][kLevel100][p][s] = unknown ? -1 : count;
            gVisionMinCount[view][kLevel100][p][s] = unknown ? 0 : count;
            gVisionMaxCount[view][kLevel100][p][s] = unknown ? 8 : count;
        }
    }
}

void FillCellsForAuction(int view)
{
    const int mask = StartMaskOfView(view);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int v = gTrueDeal[s][k];
            int& cell = gVisionTable[view][kLevel100][s][k];
            if (v == kCellNoCard && k >= kTrumpNineSlot) cell = kCellNoCard;
            else if (view == kViewOwn && v == gCurrentPlayer) cell = v;
            else cell = mask;
        }
    // During the auction the turned card is in nobody's hand.
    if (HasTurnedCard()) {
        const int suit = GetTurnedCardSuit();
        const int rank = GetTurnedCardRank();
        if (IsValidSuitAndSlot(suit, rank)) gVisionTable[view][kLevel100][suit][rank] = kCellNoCard;
    }
}

void FillCellsForCardPlay(int view)
{
    const int mask = StartMaskOfView(view);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int v = gTrueDeal[s][k];
            const bool visible = v == kCellNoCard || v >= kCellPlayedBase || (view == kViewOwn && v == gCurrentPlayer);
            gVisionTable[view][kLevel100][s][k] = visible ? v : mask;
        }
}

}  // namespace

namespace {

// The views' rebuild left to the first reader.
bool gViewsRebuildPending = false;

// Globals saved together into one block of bytes and compared with it. Their
// sizes are known here, so each copy and comparison is a few moves.
template <auto&... Vars>
struct StateRegions {
    static constexpr std::size_t kSize = (sizeof Vars + ...);
    static void CopyOut(unsigned char* to) { ((std::memcpy(to, &Vars, sizeof Vars), to += sizeof Vars), ...); }
    static void CopyIn(const unsigned char* from)
    {
        ((std::memcpy(&Vars, from, sizeof Vars), from += sizeof Vars), ...);
    }
    static bool Equals(const unsigned char* from)
    {
        bool same = true;
        ((same = same && std::memcmp(from, &Vars, sizeof Vars) == 0, from += sizeof Vars), ...);
        return same;
    }
};

// What a certain-level build writes besides the level and the play
// statistics: the meld marks and the meld search's scratch values. The play
// statistics (and the replayed step) need no copy: only a replay writes them,
// none runs between the keeping and the rebuild that takes the level back,
// and every replay of one history leaves them alike. Nor do the meld values
// without melds: only the meld deductions write them, and none runs then.
using CertainLevelState =
    StateRegions<gMeldCardMarked, gMeldApplied, gMeldAppliedOwnView, gSequenceRankMarks, gMeldDeductionChanged,
                 gMeldCandidateCount, gMeldCandidateSuitCount, gMeldCandidateSuits, gMeldCandidatesPerSuit,
                 gMeldCandidates>;

// The common view's certain level as the reading of the card just played
// built it, with all that its build wrote. Within one rebuild the common
// view's own rebuild would build it again from the same deal, history and
// melds: only the last step the vision takes in differs, and the certain
// level reads that step through the melds alone.
struct KeptCertainLevel {
    bool kept = false;
    bool melds = false;
    std::uint8_t visionChanged = 0;
    VisionLevelCopy level;
    unsigned char state[CertainLevelState::kSize];
};

void KeepCommonCertainLevel(KeptCertainLevel& k)
{
    SaveVisionLevel(kViewCommon, kLevel100, k.level);
    k.melds = AreMeldsAllowed() != 0;
    if (k.melds) CertainLevelState::CopyOut(k.state);
    k.visionChanged = gVisionChanged;
    k.kept = true;
}

// Reads the card just played from the common view as it stood before it: its
// meaning is kept for the later steps' deductions. Returns whether it did.
// With keep given, keeps the certain level when the common view's rebuild at
// the step just played would build it alike.
bool ReadLastPlayedCard(KeptCertainLevel* keep)
{
    if (!gCardPlayPhase || gPlayPosition % 5 == 0) return false;
    gVisionLastStep = gPlayPosition - 2;
    BuildCertainLevel(kViewCommon);
    if (keep != nullptr && !DoesStepChangeMeldReading(gPlayPosition - 1)) KeepCommonCertainLevel(*keep);
    DeriveUncertainLevels(kViewCommon, gPlayPosition - 2);
    InterpretLastPlayedCard();
    return true;
}

void RebuildCommonViewFrom(const KeptCertainLevel& k)
{
    gVisionLastStep = gPlayPosition - 1;
    RestoreVisionLevel(kViewCommon, kLevel100, k.level);
    if (k.melds) CertainLevelState::CopyIn(k.state);
    gVisionChanged = k.visionChanged;
    ++gPropagationCount;
    DeriveUncertainLevels(kViewCommon, gPlayPosition - 1);
}

// The own view's certain level from the common view's of the same history,
// during a card play without melds. Every rule that builds a certain level
// only adds what the rules of the game make certain, and the propagation
// closes it under rules that only add to what they read: its fixpoint is the
// least one holding its start, whatever came in first. The common view's
// level holds nothing the player's own hand denies (else this answers false
// and writes nothing), so with his hand added it lies between the own view's
// start and that start's fixpoint, and propagates to the same level. His
// hand added: his cards his, every other unknown card not his (three
// players excluded name the fourth), his suit counts exact.
bool DeriveOwnCertainLevel(const VisionLevelCopy& common)
{
    const int me = gCurrentPlayer;
    for (int s = 0; s < 4; ++s) {
        const int count = gHandSuitCount[me][s];
        if (common.min[me][s] > count || common.max[me][s] < count) return false;
        for (int k = 0; k < 10; ++k) {
            const int cell = common.table[s][k];
            if (gTrueDeal[s][k] == me ? cell != me && (!IsUnknownCell(cell) || ExcludesPlayer(cell, me))
                                      : cell == me)
                return false;
        }
    }
    RestoreVisionLevel(kViewOwn, kLevel100, common);
    for (int s = 0; s < 4; ++s) {
        int* row = GetVisionRow(kViewOwn, kLevel100, s);
        for (int k = 0; k < 10; ++k) {
            if (gTrueDeal[s][k] == me) row[k] = me;
            else ExcludePlayerInCell(row, k, me);
        }
        const int count = gHandSuitCount[me][s];
        gVisionExactCount[kViewOwn][kLevel100][me][s] = count;
        gVisionMinCount[kViewOwn][kLevel100][me][s] = count;
        gVisionMaxCount[kViewOwn][kLevel100][me][s] = count;
    }
    ClearMeldMarks();
    ApplyTurnedCardAndMelds(kViewOwn);
    PropagateVision(kViewOwn, kLevel100);
    return true;
}

bool MayDeriveOwnCertainLevel()
{
    return gDeriveOwnCertainLevel && gCardPlayPhase && !AreMeldsAllowed() && IsValidPlayer(gCurrentPlayer);
}

// common: the common view's certain level when it may serve.
void RebuildOwnView(const VisionLevelCopy* common)
{
    gVisionLastStep = gPlayPosition - 1;
    if (common == nullptr || !DeriveOwnCertainLevel(*common)) BuildCertainLevel(kViewOwn);
    DeriveUncertainLevels(kViewOwn, gPlayPosition - 1);
}

void RebuildBothViews(bool readsPlayedCard, const KeptCertainLevel* kept = nullptr)
{
    // Both views read the same earlier bids, the last one included once its
    // meaning is stored.
    KeepBidMeaningsWhileAuctionStandsStill(true);
    if (!readsPlayedCard && gBiddingPhase && gBidPosition > 0 && IsCoinchee()) RecordLastBidMeaning();
    const bool derives = MayDeriveOwnCertainLevel();
    VisionLevelCopy built;
    const VisionLevelCopy* common = derives ? &built : nullptr;
    if (kept != nullptr && kept->kept) {
        RebuildCommonViewFrom(*kept);
        if (derives) common = &kept->level;
    } else {
        gVisionLastStep = gPlayPosition - 1;
        BuildCertainLevel(kViewCommon);
        if (derives) SaveVisionLevel(kViewCommon, kLevel100, built);
        DeriveUncertainLevels(kViewCommon, gPlayPosition - 1);
    }
    RebuildOwnView(common);
    KeepBidMeaningsWhileAuctionStandsStill(false);
}

}  // namespace

void RecomputeVision()
{
    gViewsRebuildPending = false;
    const ReplaysOfOneHistory oneHistory;
    UpdateFirstSuitBid();
    KeptCertainLevel kept;
    const bool readsPlayedCard = ReadLastPlayedCard(&kept);
    RebuildBothViews(readsPlayedCard, &kept);
}

void RecomputeVisionForLaterReaders()
{
    const ReplaysOfOneHistory oneHistory;
    UpdateFirstSuitBid();
    ReadLastPlayedCard(nullptr);
    gViewsRebuildPending = true;
}

void CompletePendingVision()
{
    if (!gViewsRebuildPending) return;
    gViewsRebuildPending = false;
    const ReplaysOfOneHistory oneHistory;
    RebuildBothViews(gCardPlayPhase && gPlayPosition % 5 != 0);
}

void RebuildView(int view)
{
    gVisionLastStep = gPlayPosition - 1;
    BuildCertainLevel(view);
    DeriveUncertainLevels(view, gPlayPosition - 1);
}

void BuildCertainLevel(int view)
{
    ResetSuitCounts(view);
    if (gCardPlayPhase) FillCellsForCardPlay(view);
    else FillCellsForAuction(view);
    ClearMeldMarks();
    if (!gCardPlayPhase) {
        // The level is as the auction fills it: its propagation is one step.
        // Where it is not, every turn of an auction builds the common view
        // from the same cells and counts, and each player's own view at his
        // turns alike.
        const int seen = view == kViewOwn ? gCurrentPlayer : -1;
        if (!PropagateFreshAuctionLevel(view, kLevel100, StartMaskOfView(view), seen))
            PropagateRecurringLevel(view, kLevel100);
        return;
    }
    ReplayPlayHistory(view);
    ApplyTurnedCardAndMelds(view);
    PropagateVision(view, kLevel100);
    RunMeldDeductions(view, kLevel100);
}

void DeriveUncertainLevels(int view, int lastStep)
{
    CopyVisionLevel(view, kLevel100, kLevel90);
    if (gCardPlayPhase) {
        gDeductionLastStep = lastStep;
        DeduceFromUnannouncedBelote(view, kLevel90);
        RunDeductionPasses(view, kLevel90, lastStep);
        DeduceTakerTrumpHonours(view, kLevel90);
        DeduceFromSuitBid(view, kLevel90, 0);
        RunMeldDeductions(view, kLevel90);
        CopyVisionLevel(view, kLevel90, kLevel70);
        DeduceFromUnannouncedBelote(view, kLevel70);
        RunDeductionPasses(view, kLevel70, lastStep);
    } else {
        DeduceFromSuitBid(view, kLevel90, 0);
        DeduceFromCoincheAuction(view, kLevel90, 0);
        CopyVisionLevel(view, kLevel90, kLevel70);
    }
}

namespace {

void ClearDoneFlags()
{
    gSuitBidDeductionDone = 0;
    gMasterCardDeductionDone = 0;
    gAuctionDeductionDone = 0;
}

// What a pass of the rules reads that a pass may write, besides the level:
// the signal records and the auction deductions' promises; the meld
// deductions' marks (their scratch values too, to be safe), which only a meld
// deduction writes and none runs without melds; and the strength that the
// bid readings explain, written only while a coinchée auction is read, for
// the bids made so far.
using PassState = StateRegions<gSignalRecords, gPromisedAcesLeft, gPromisedTensLeft, gAceShownByRaise,
                               gRelayCapotTrumpCount>;
using PassMeldState = StateRegions<gMeldCardMarked, gMeldApplied, gMeldAppliedOwnView, gSequenceRankMarks,
                                   gMeldDeductionChanged, gMeldCandidateCount, gMeldCandidateSuitCount,
                                   gMeldCandidateSuits, gMeldCandidatesPerSuit, gMeldCandidates, gMeldBoundType,
                                   gMeldBoundTop, gMeldBoundCancelled, gRespectMeldMarks>;

int BidsWithExplainedStrength()
{
    if (!IsCoinchee()) return 0;
    return gBidPosition < kBidRecordCount ? gBidPosition : kBidRecordCount;
}

struct PassStart {
    VisionLevelCopy level;
    bool melds;
    int strengthBids;
    unsigned char state[PassState::kSize];
    unsigned char meldState[PassMeldState::kSize];
    int strength[kBidRecordCount];
};

void TakePassStart(int view, int level, PassStart& start)
{
    SaveVisionLevel(view, level, start.level);
    PassState::CopyOut(start.state);
    start.melds = AreMeldsAllowed() != 0;
    if (start.melds) PassMeldState::CopyOut(start.meldState);
    start.strengthBids = BidsWithExplainedStrength();
    std::memcpy(start.strength, gExtraStrengthExplained, start.strengthBids * sizeof start.strength[0]);
}

bool IsAsPassStart(int view, int level, const PassStart& start)
{
    return IsVisionLevelAsSaved(view, level, start.level) && PassState::Equals(start.state) &&
           (!start.melds || PassMeldState::Equals(start.meldState)) &&
           std::memcmp(start.strength, gExtraStrengthExplained, start.strengthBids * sizeof start.strength[0]) == 0;
}

}  // namespace

void RunDeductionPasses(int view, int level, int lastStep)
{
    ClearDoneFlags();
    if (lastStep >= 0) {
        // The first pass at 90% starts from no signal records.
        if (level == kLevel90) ClearSignalRecords();
        PassStart start;
        TakePassStart(view, level, start);
        for (int pass = 1; pass <= 2; ++pass) {
            ClearDoneFlags();
            ApplyDeductionRules(view, level, lastStep, pass);
            RunMeldDeductions(view, level);
            // A pass that left everything it reads as it found it would be
            // repeated exactly by the second one.
            if (pass == 1 && IsAsPassStart(view, level, start)) break;
        }
    }
    DeduceTakerTrumpLength(view, level);
    DeduceFromSuitBid(view, level, gSuitBidDeductionDone);
    DeduceTakerMasterCards(view, level, gMasterCardDeductionDone);
    DeduceFromCoincheAuction(view, level, gAuctionDeductionDone);
    RunMeldDeductions(view, level);
}

void RunMeldDeductions(int view, int level)
{
    if (!AreMeldsAllowed()) return;
    // The cycle ends once the two runs after the last change (or the first three) changed nothing.
    int counter = 3;
    // At the uncertain levels a meld family may meet a guess of the play
    // that contradicts it: the family's change is then dropped. The level
    // saved before a family stands for the next one while nothing wrote the
    // level since: a dropped change puts it back, and every writer of a
    // level propagates it after writing.
    VisionLevelCopy before;
    bool beforeStands = false;
    for (int family = 0; counter > 0; family = (family + 1) % 3) {
        --counter;
        bool changed = false;
        if (level != kLevel100 && !beforeStands) {
            SaveVisionLevel(view, level, before);
            beforeStands = true;
        }
        const std::uint32_t propagations = gPropagationCount;
        if (family == 0) changed = DeduceAnnouncedMelds(view, level);
        else if (family == 1) changed = DeduceCarreSuitCounts(view, level);
        else if (level != kLevel100) changed = DeduceExcludedMelds(view, level);
        if (changed && level != kLevel100 && !IsLevelConsistent(view, level)) {
            RestoreVisionLevel(view, level, before);
            changed = false;
        } else if (changed || gPropagationCount != propagations) {
            beforeStands = false;
        }
        if (changed) counter = counter + 2 < 2 ? counter + 2 : 2;
    }
}
