// Properties of the rebuilt vision over random deals and play histories: the
// certain level never contradicts the true deal, each uncertain level refines
// the one above, a rebuild is reproducible, the bounds agree with the cells,
// nothing of the other hands' true cards leaks into what a player sees, and
// the card chooser plays a legal card without touching the vision.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/meld_finder.h"
#include "ai/play/play_meanings.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/coinche_auction_fixture.h"
#include "engine/card_rules.h"
#include "engine/meld_declaration.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

struct VisionSnapshot {
    int table[kViewCount][kLevelSlots][4][10];
    int exact[kViewCount][kLevelSlots][4][4];
    int min[kViewCount][kLevelSlots][4][4];
    int max[kViewCount][kLevelSlots][4][4];
};

VisionSnapshot TakeSnapshot()
{
    VisionSnapshot s;
    std::memcpy(s.table, gVisionTable, sizeof s.table);
    std::memcpy(s.exact, gVisionExactCount, sizeof s.exact);
    std::memcpy(s.min, gVisionMinCount, sizeof s.min);
    std::memcpy(s.max, gVisionMaxCount, sizeof s.max);
    return s;
}

bool SameLevels(const VisionSnapshot& a, const VisionSnapshot& b, int view)
{
    for (int level = kLevel70; level <= kLevel100; ++level)
        if (std::memcmp(a.table[view][level], b.table[view][level], sizeof a.table[view][level]) ||
            std::memcmp(a.exact[view][level], b.exact[view][level], sizeof a.exact[view][level]) ||
            std::memcmp(a.min[view][level], b.min[view][level], sizeof a.min[view][level]) ||
            std::memcmp(a.max[view][level], b.max[view][level], sizeof a.max[view][level]))
            return false;
    return true;
}

// The certain level against the true deal.
void ExpectCertainLevelSound(int view)
{
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int cell = gVisionTable[view][kLevel100][s][k];
            const int truth = gTrueDeal[s][k];
            if (IsUnknownCell(cell)) {
                ASSERT_TRUE(truth >= 0 && truth <= 3) << "unknown cell of a card in no hand " << s << "/" << k;
                ASSERT_FALSE(ExcludesPlayer(cell, truth)) << "true holder excluded at " << s << "/" << k;
            } else {
                ASSERT_EQ(cell, truth) << "view " << view << " cell " << s << "/" << k;
            }
        }
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s) {
            const int count = gHandSuitCount[p][s];
            ASSERT_LE(gVisionMinCount[view][kLevel100][p][s], count) << p << "/" << s;
            ASSERT_GE(gVisionMaxCount[view][kLevel100][p][s], count) << p << "/" << s;
            const int exact = gVisionExactCount[view][kLevel100][p][s];
            ASSERT_TRUE(exact == -1 || exact == count) << p << "/" << s;
        }
}

// Every cell and bound of the finer level keeps what the coarser one knows.
void ExpectRefines(int view, int finer, int coarser)
{
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int coarse = gVisionTable[view][coarser][s][k];
            const int fine = gVisionTable[view][finer][s][k];
            if (!IsUnknownCell(coarse)) {
                ASSERT_EQ(fine, coarse) << s << "/" << k;
            } else if (IsUnknownCell(fine)) {
                ASSERT_EQ((fine - kCellUnknown) & (coarse - kCellUnknown), coarse - kCellUnknown) << s << "/" << k;
            } else {
                ASSERT_TRUE(fine >= 0 && fine <= 3 && !ExcludesPlayer(coarse, fine)) << s << "/" << k;
            }
        }
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s) {
            ASSERT_GE(gVisionMinCount[view][finer][p][s], gVisionMinCount[view][coarser][p][s]);
            ASSERT_LE(gVisionMaxCount[view][finer][p][s], gVisionMaxCount[view][coarser][p][s]);
            const int coarseExact = gVisionExactCount[view][coarser][p][s];
            if (coarseExact != -1) { ASSERT_EQ(gVisionExactCount[view][finer][p][s], coarseExact); }
        }
}

// After propagation the bounds of a hidden hand frame its cells, and those of
// the hand the view knows are the hand's counts.
void ExpectBoundsAgreeWithCells(int view, int level)
{
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s) {
            const int min = gVisionMinCount[view][level][p][s];
            const int max = gVisionMaxCount[view][level][p][s];
            const int exact = gVisionExactCount[view][level][p][s];
            if (!IsHandUnknownInView(view, p)) {
                ASSERT_EQ(min, gHandSuitCount[p][s]);
                ASSERT_EQ(max, gHandSuitCount[p][s]);
                ASSERT_EQ(exact, gHandSuitCount[p][s]);
                continue;
            }
            const int* row = GetVisionRow(view, level, s);
            const int held = CountCellsEqual(row, p);
            const int open = CountOpenCellsForPlayer(row, p);
            ASSERT_LE(min, max);
            ASSERT_GE(min, held) << "view " << view << " level " << level << " p " << p << " s " << s;
            ASSERT_LE(max, held + open) << "view " << view << " level " << level << " p " << p << " s " << s;
            if (min == max) { ASSERT_EQ(exact, min); }
        }
}

void CheckAllInvariants()
{
    for (int view = 0; view < kViewCount; ++view) {
        ExpectCertainLevelSound(view);
        ExpectRefines(view, kLevel90, kLevel100);
        ExpectRefines(view, kLevel70, kLevel90);
        for (int level = kLevel70; level <= kLevel100; ++level) ExpectBoundsAgreeWithCells(view, level);
    }
}

TEST(VisionInvariants, HoldAtEveryStepOfRandomDeals)
{
    std::mt19937 rng(20261218);
    for (int deal = 0; deal < 150; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            ASSERT_NO_FATAL_FAILURE(CheckAllInvariants()) << "deal " << deal << " card " << card;
            // The chooser reads the vision and never writes into it, and always plays a legal card.
            const VisionSnapshot before = TakeSnapshot();
            ChooseComputerCard();
            ASSERT_TRUE(SameLevels(before, TakeSnapshot(), kViewOwn) && SameLevels(before, TakeSnapshot(), kViewCommon));
            ASSERT_GE(gExplanationCount, 1);
            ASSERT_EQ(gTrueDeal[gChosenCardSuit][gChosenCardSlot], gCurrentPlayer);
            ASSERT_TRUE(IsCardAllowed(gChosenCardSuit, gChosenCardSlot));
            PlayRandomLegalCard(rng);
        }
        ASSERT_EQ(gPlayPosition, kPlayStepCount) << "the random play must reach the end of the deal";
    }
}

TEST(VisionInvariants, HoldDuringTheAuction)
{
    std::mt19937 rng(77);
    for (int deal = 0; deal < 100; ++deal) {
        CardOptions o = RandomOptions(rng);
        o.variant = deal % 3 == 0 ? kCoinchee : kClassique;
        DealRandomAuction(rng, o, deal % 2 == 0);
        RecomputeVision();
        for (int view = 0; view < kViewCount; ++view) {
            for (int level = kLevel70; level <= kLevel100; ++level) ExpectBoundsAgreeWithCells(view, level);
            ExpectRefines(view, kLevel90, kLevel100);
            // During the auction the bold level is the 90% level.
            EXPECT_EQ(std::memcmp(gVisionTable[view][kLevel70], gVisionTable[view][kLevel90], sizeof gVisionTable[view][0]), 0);
            EXPECT_EQ(std::memcmp(gVisionMinCount[view][kLevel70], gVisionMinCount[view][kLevel90], sizeof gVisionMinCount[view][0]), 0);
            EXPECT_EQ(std::memcmp(gVisionMaxCount[view][kLevel70], gVisionMaxCount[view][kLevel90], sizeof gVisionMaxCount[view][0]), 0);
        }
        // Known cells are the player's own; no bound contradicts his true hand of five.
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k) {
                const int cell = gVisionTable[kViewOwn][kLevel100][s][k];
                if (!IsUnknownCell(cell) && cell != kCellNoCard) { EXPECT_EQ(cell, gCurrentPlayer); }
            }
        for (int p = 0; p < 4; ++p)
            for (int s = 0; s < 4; ++s) {
                EXPECT_LE(gVisionMinCount[kViewCommon][kLevel100][p][s], gHandSuitCount[p][s]);
                EXPECT_GE(gVisionMaxCount[kViewCommon][kLevel100][p][s], gHandSuitCount[p][s]);
            }
    }
}

// During the auction twelve cards are in nobody's hand: that three players
// are capped in a suit gives the fourth no minimum, and a card three players
// cannot hold is not put with the fourth, since it may be undealt.
TEST(VisionInvariants, AuctionPropagationCountsEightCardsPerSuit)
{
    std::mt19937 rng(12);
    CardOptions o;
    o.variant = kClassique;
    DealRandomAuction(rng, o, false);
    RecomputeVision();
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s)
            if (IsHandUnknownInView(kViewCommon, p)) { EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel100][p][s], 0); }
    for (int p = 1; p < 4; ++p) gVisionMaxCount[kViewCommon][kLevel90][p][kSpades] = 1;
    gVisionMaxCount[kViewCommon][kLevel90][0][kSpades] = 5;
    PropagateVision(kViewCommon, kLevel90);
    EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel90][0][kSpades], 0);
    for (int p = 1; p < 4; ++p) ExcludeVisionCardHolder(kViewCommon, kLevel90, kHearts, kAce, p);
    EXPECT_TRUE(IsUnknownCell(gVisionTable[kViewCommon][kLevel90][kHearts][kAce]));
    // In the card play every card is in a hand or played: the same exclusions name the holder.
    std::mt19937 play(3);
    DealRandomCardPlay(play, o);
    RecomputeVision();
    const int holder = gTrueDeal[kHearts][kAce];
    for (int p = 0; p < 4; ++p)
        if (p != holder) ExcludeVisionCardHolder(kViewCommon, kLevel90, kHearts, kAce, p);
    EXPECT_EQ(gVisionTable[kViewCommon][kLevel90][kHearts][kAce], holder);
}

TEST(VisionInvariants, TurnedCardIsInNobodysHandDuringTheAuction)
{
    std::mt19937 rng(5);
    CardOptions o;
    o.variant = kClassique;
    DealRandomAuction(rng, o, true);
    const int suit = gDealtDeck[20] / 8, rank = gDealtDeck[20] % 8;
    RecomputeVision();
    for (int view = 0; view < kViewCount; ++view)
        for (int level = kLevel70; level <= kLevel100; ++level)
            EXPECT_EQ(gVisionTable[view][level][suit][rank], kCellNoCard) << view << "/" << level;
}

TEST(VisionInvariants, TwoRebuildsGiveTheSameVisionWhateverCameBetween)
{
    std::mt19937 rng(99);
    for (int deal = 0; deal < 40; ++deal) {
        RandomPosition(rng, static_cast<int>(rng() % 31));
        const int player = gCurrentPlayer;
        RecomputeVision();
        const VisionSnapshot first = TakeSnapshot();
        // A rebuild for another seat in between must leave nothing behind.
        SetPlayerToAct(player ^ 1);
        RecomputeVision();
        SetPlayerToAct(player);
        RecomputeVision();
        const VisionSnapshot second = TakeSnapshot();
        EXPECT_TRUE(SameLevels(first, second, kViewOwn)) << "deal " << deal;
        EXPECT_TRUE(SameLevels(first, second, kViewCommon)) << "deal " << deal;
    }
}

// Exchanges unplayed cards between the hands other than the player to move's,
// keeping every hand's size.
void ShuffleOtherHands(std::mt19937& rng)
{
    int cells[24][2];
    int owners[24];
    int count = 0;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int v = gTrueDeal[s][k];
            if (v >= 0 && v <= 3 && v != gCurrentPlayer) {
                cells[count][0] = s;
                cells[count][1] = k;
                owners[count++] = v;
            }
        }
    std::shuffle(owners, owners + count, rng);
    for (int p = 0; p < 4; ++p)
        if (p != gCurrentPlayer) {
            gHandSize[p] = 0;
            gHandSuitsHeld[p] = 0;
            for (int s = 0; s < 4; ++s) gHandSuitCount[p][s] = 0;
        }
    for (int i = 0; i < count; ++i) {
        const int s = cells[i][0], k = cells[i][1], p = owners[i];
        gTrueDeal[s][k] = p;
        ++gHandSize[p];
        if (gHandSuitCount[p][s]++ == 0) ++gHandSuitsHeld[p];
    }
}

TEST(VisionInvariants, PlayerSeesTheSameWhenTheOtherHandsAreShuffled)
{
    std::mt19937 rng(4242);
    for (int deal = 0; deal < 60; ++deal) {
        RandomPosition(rng, static_cast<int>(rng() % 31));
        RecomputeVision();
        const VisionSnapshot before = TakeSnapshot();
        ShuffleOtherHands(rng);
        RecomputeVision();
        const VisionSnapshot after = TakeSnapshot();
        EXPECT_TRUE(SameLevels(before, after, kViewOwn)) << "deal " << deal;
        EXPECT_TRUE(SameLevels(before, after, kViewCommon)) << "deal " << deal;
    }
}

// Plays a random legal card and rebuilds the vision as the engine's card-play
// step does: after each card (so that the fourth card of a trick is read
// too), and after the closing step of a trick.
void PlayRandomCardReadByTheEngine(std::mt19937& rng)
{
    int legal[8][2], count = 0;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gCurrentPlayer && IsCardAllowed(s, k) && count < 8) {
                legal[count][0] = s;
                legal[count][1] = k;
                ++count;
            }
    if (count == 0) return;
    const int pick = static_cast<int>(rng() % count);
    const int player = gCurrentPlayer, suit = legal[pick][0], slot = legal[pick][1];
    gPlayHistory[gPlayPosition] = PlayStep{player, suit, slot, 0};
    MarkCardPlayed(player, suit, slot);
    gPlayStepsRecorded = ++gPlayPosition;
    UpdateTrickState();
    RecomputeVision();
    if (gPlayPosition % 5 == 4) {
        gPlayHistory[gPlayPosition] = PlayStep{gTrickMaster, kNone, kNone, 0};
        gPlayStepsRecorded = ++gPlayPosition;
        UpdateTrickState();
        RecomputeVision();
    }
}

void SwapInShuffledOtherHands(std::mt19937& rng, int (&saved)[4][10], int (&sizes)[4], int (&counts)[4][4],
                              int (&held)[4])
{
    std::memcpy(saved, gTrueDeal, sizeof saved);
    std::memcpy(sizes, gHandSize, sizeof sizes);
    std::memcpy(counts, gHandSuitCount, sizeof counts);
    std::memcpy(held, gHandSuitsHeld, sizeof held);
    ShuffleOtherHands(rng);
}

void RestoreHands(const int (&saved)[4][10], const int (&sizes)[4], const int (&counts)[4][4], const int (&held)[4])
{
    std::memcpy(gTrueDeal, saved, sizeof saved);
    std::memcpy(gHandSize, sizes, sizeof sizes);
    std::memcpy(gHandSuitCount, counts, sizeof counts);
    std::memcpy(gHandSuitsHeld, held, sizeof held);
}

// Every card read for what it says and every deduction from the play on: the
// invariants hold after each card, a second rebuild changes nothing, and
// shuffling the hands the player cannot see changes nothing he sees.
TEST(VisionInvariants, HoldWithEveryCardReadAndTheDeductionsFromThePlay)
{
    std::mt19937 rng(2143);
    for (int deal = 0; deal < 120; ++deal) {
        CardOptions o = RandomOptions(rng);
        o.cardPlayLevel = 1 + static_cast<int>(rng() % 3);
        DealRandomCardPlay(rng, o);
        ClearPlayMeanings();
        gRuleAntiSqueezeSignal.current = rng() % 2;
        gRuleLeadSingletonNine.current = rng() % 2;
        RecomputeVision();
        for (int card = 0; card < 32; ++card) {
            ASSERT_NO_FATAL_FAILURE(CheckAllInvariants()) << "deal " << deal << " card " << card;
            const VisionSnapshot first = TakeSnapshot();
            RecomputeVision();
            ASSERT_TRUE(SameLevels(first, TakeSnapshot(), kViewOwn) && SameLevels(first, TakeSnapshot(), kViewCommon))
                << "deal " << deal << " card " << card;
            if (card % 5 == 2) {
                int saved[4][10], sizes[4], counts[4][4], held[4];
                SwapInShuffledOtherHands(rng, saved, sizes, counts, held);
                RecomputeVision();
                EXPECT_TRUE(SameLevels(first, TakeSnapshot(), kViewOwn)) << "deal " << deal << " card " << card;
                EXPECT_TRUE(SameLevels(first, TakeSnapshot(), kViewCommon)) << "deal " << deal << " card " << card;
                RestoreHands(saved, sizes, counts, held);
                RecomputeVision();
            }
            PlayRandomCardReadByTheEngine(rng);
        }
    }
    gRuleAntiSqueezeSignal.current = 0;
    gRuleLeadSingletonNine.current = 0;
}

// Records a card as the engine does, each card read once played, the trick
// closed after its fourth.
bool PlayCardAndRead(int suit, int slot, std::uint32_t flags)
{
    const int player = gCurrentPlayer;
    if (gTrueDeal[suit][slot] != player || !IsCardAllowed(suit, slot)) return false;
    gPlayHistory[gPlayPosition] = PlayStep{player, suit, slot, flags};
    MarkCardPlayed(player, suit, slot);
    gPlayStepsRecorded = ++gPlayPosition;
    UpdateTrickState();
    RecomputeVision();
    if (gPlayPosition % 5 == 4) {
        gPlayHistory[gPlayPosition] = PlayStep{gTrickMaster, kNone, kNone, 0};
        gPlayStepsRecorded = ++gPlayPosition;
        UpdateTrickState();
    }
    return true;
}

// The computer plays every card, with each discard convention in turn and
// the other reading options drawn at random, so that the deductions from the
// signals and the trump counts run on cards chosen for them: the invariants
// hold, a rebuild is reproducible, nothing depends on the other hands' true
// cards, and the signals are read.
TEST(VisionInvariants, HoldWithEverySignalConventionInComputerPlay)
{
    std::mt19937 rng(20261220);
    int signals = 0;
    for (int deal = 0; deal < 60; ++deal) {
        CardOptions o = RandomOptions(rng);
        o.cardPlayLevel = 3;
        DealRandomCardPlay(rng, o);
        ClearPlayMeanings();
        gRuleDiscardSignalConvention.current = deal % 5;
        gRuleAntiSqueezeSignal.current = rng() % 2;
        gRuleSignalByBelote.current = rng() % 2;
        gRuleGiveTrumpCount.current = rng() % 2;
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            ASSERT_NO_FATAL_FAILURE(CheckAllInvariants()) << "deal " << deal << " card " << card;
            const VisionSnapshot first = TakeSnapshot();
            if (card % 5 == 2) {
                SetPlayerToAct(gCurrentPlayer ^ 1);
                RecomputeVision();
                SetPlayerToAct(gCurrentPlayer ^ 1);
                RecomputeVision();
                ASSERT_TRUE(SameLevels(first, TakeSnapshot(), kViewOwn) && SameLevels(first, TakeSnapshot(), kViewCommon))
                    << "deal " << deal << " card " << card;
            }
            for (const SignalRecord& r : gSignalRecords) signals += r.discardSignal + r.followSignal;
            ChooseComputerCard();
            std::uint32_t flags = 0;
            const int status = GetBeloteStatusOfCard(gCurrentPlayer, gChosenCardSuit, gChosenCardSlot);
            if (status == kBeloteFirst) flags = kFlagBelote;
            else if (status == kBeloteSecond) flags = kFlagRebelote;
            ASSERT_TRUE(PlayCardAndRead(gChosenCardSuit, gChosenCardSlot, flags));
        }
    }
    EXPECT_GT(signals, 0);
    gRuleDiscardSignalConvention.current = 0;
    gRuleAntiSqueezeSignal.current = 0;
    gRuleSignalByBelote.current = 0;
    gRuleGiveTrumpCount.current = 0;
}

// ---- Coinchée: the auction read into the vision ----

// A random coinchée auction: one to four suit bids at rising values, each
// followed by passes, three passes at the end (or fewer bids when asked).
std::vector<coinche_fixture::Bid> RandomCoincheAuction(std::mt19937& rng, bool closed)
{
    std::vector<coinche_fixture::Bid> bids;
    int value = 9;
    const int suitBids = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < suitBids && value < 21; ++k) {
        value += 1 + static_cast<int>(rng() % 3);
        if (value > 21) value = 21;
        bids.push_back({kBidClubs + static_cast<int>(rng() % 4), value});
        const int passes = static_cast<int>(rng() % 3);
        for (int i = 0; i < passes; ++i) bids.push_back({kBidPass});
    }
    if (closed)
        while (bids.size() < 3 || bids[bids.size() - 1].code != kBidPass || bids[bids.size() - 2].code != kBidPass ||
               bids[bids.size() - 3].code != kBidPass)
            bids.push_back({kBidPass});
    return bids;
}

coinche_fixture::Options RandomCoincheOptions(std::mt19937& rng, int dealer)
{
    coinche_fixture::Options o;
    o.dealer = dealer;
    o.relayCapots = rng() % 2;
    o.allow170 = rng() % 2;
    o.opening80Type = static_cast<int>(rng() % 2);
    o.sacrifice = rng() % 2;
    o.firstSpeakerTeamTotal = static_cast<int>(rng() % 1000);
    o.otherTeamTotal = static_cast<int>(rng() % 1000);
    return o;
}

TEST(VisionInvariants, HoldWhileTheCoincheAuctionIsRead)
{
    std::mt19937 rng(2112);
    for (int deal = 0; deal < 80; ++deal) {
        CardOptions o;
        o.variant = kCoinchee;
        o.dealer = static_cast<int>(rng() % 4);
        DealRandomAuction(rng, o, false);
        const coinche_fixture::Options auction = RandomCoincheOptions(rng, o.dealer);
        gRuleRiskStyle.current = static_cast<int>(rng() % 3);
        const int n = coinche_fixture::Record(auction, RandomCoincheAuction(rng, false));
        gBiddingPhase = 1;
        gCardPlayPhase = 0;
        SetPlayerToAct(coinche_fixture::PlayerAt(n));
        RecomputeVision();
        for (int view = 0; view < kViewCount; ++view) {
            ASSERT_NO_FATAL_FAILURE(ExpectRefines(view, kLevel90, kLevel100)) << "deal " << deal;
            for (int level = kLevel70; level <= kLevel100; ++level)
                ASSERT_NO_FATAL_FAILURE(ExpectBoundsAgreeWithCells(view, level)) << "deal " << deal;
        }
        // What the player sees cannot depend on where the other cards lie.
        const VisionSnapshot before = TakeSnapshot();
        ShuffleOtherHands(rng);
        RecomputeVision();
        const VisionSnapshot after = TakeSnapshot();
        EXPECT_TRUE(SameLevels(before, after, kViewOwn)) << "deal " << deal;
        EXPECT_TRUE(SameLevels(before, after, kViewCommon)) << "deal " << deal;
    }
}

TEST(VisionInvariants, HoldThroughTheCardPlayOfCoincheContracts)
{
    std::mt19937 rng(1821);
    for (int deal = 0; deal < 40; ++deal) {
        CardOptions o = RandomOptions(rng);
        o.variant = kCoinchee;
        const coinche_fixture::Options auctionOptions = RandomCoincheOptions(rng, o.dealer);
        const std::vector<coinche_fixture::Bid> bids = RandomCoincheAuction(rng, true);
        // The contract is the last suit bid.
        int last = 0;
        for (size_t i = 0; i < bids.size(); ++i)
            if (IsSuitBid(bids[i].code)) last = static_cast<int>(i);
        gDealer = o.dealer;
        gCounterClockwise = true;
        o.taker = coinche_fixture::PlayerAt(last);
        o.trump = bids[static_cast<size_t>(last)].code - kBidClubs;
        DealRandomCardPlay(rng, o);
        coinche_fixture::Record(auctionOptions, bids);
        gContractValue = bids[static_cast<size_t>(last)].value;
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            ASSERT_NO_FATAL_FAILURE(CheckAllInvariants()) << "deal " << deal << " card " << card;
            PlayRandomLegalCard(rng);
        }
    }
}

// A random deal of a variant with melds: the turned card one of the taker's,
// and at each first-trick turn the player announces some of the melds he
// holds (or none), as the engine records and compares them.
void DealRandomCardPlayWithMelds(std::mt19937& rng)
{
    CardOptions o = RandomOptions(rng);
    o.variant = rng() % 2 ? kClassique : kModerne;
    o.cardPlayLevel = 2 + static_cast<int>(rng() % 2);
    DealRandomCardPlay(rng, o);
    // The taker is the longest in trumps, as an auction would make him: the
    // deductions from the contract then agree with the melds often enough
    // for the uncertain levels to stay free of contradictions.
    if (gTrump < 4) {
        int longest = gTaker;
        for (int p = 0; p < 4; ++p)
            if (gHandSuitCount[p][gTrump] > gHandSuitCount[longest][gTrump]) longest = p;
        gTaker = longest;
        gTakerPartner = longest ^ 2;
        gTakerTeam = longest & 1;
    }
    StartMeldPlay(rng, true);
}

void PlayRandomCardDeclaringMelds(std::mt19937& rng)
{
    DeclareSomeMelds(rng);
    PlayRandomLegalCard(rng);
    ResolveMelds();
}

// Meld placements and the three meld families on: every invariant still holds,
// a rebuild is reproducible, and what a player sees does not depend on the
// other hands' true cards.
TEST(VisionInvariants, HoldWithMeldsAndTheTurnedCard)
{
    std::mt19937 rng(20261219);
    int placements = 0;
    for (int deal = 0; deal < 150; ++deal) {
        DealRandomCardPlayWithMelds(rng);
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            ASSERT_NO_FATAL_FAILURE(CheckAllInvariants()) << "deal " << deal << " card " << card;
            const VisionSnapshot first = TakeSnapshot();
            RecomputeVision();
            ASSERT_TRUE(SameLevels(first, TakeSnapshot(), kViewOwn) && SameLevels(first, TakeSnapshot(), kViewCommon))
                << "deal " << deal << " card " << card;
            if (card % 7 == 3) {
                int saved[4][10];
                std::memcpy(saved, gTrueDeal, sizeof saved);
                int sizes[4], counts[4][4], held[4];
                std::memcpy(sizes, gHandSize, sizeof sizes);
                std::memcpy(counts, gHandSuitCount, sizeof counts);
                std::memcpy(held, gHandSuitsHeld, sizeof held);
                ShuffleOtherHands(rng);
                RecomputeVision();
                EXPECT_TRUE(SameLevels(first, TakeSnapshot(), kViewOwn)) << "deal " << deal << " card " << card;
                EXPECT_TRUE(SameLevels(first, TakeSnapshot(), kViewCommon)) << "deal " << deal << " card " << card;
                std::memcpy(gTrueDeal, saved, sizeof saved);
                std::memcpy(gHandSize, sizes, sizeof sizes);
                std::memcpy(gHandSuitCount, counts, sizeof counts);
                std::memcpy(gHandSuitsHeld, held, sizeof held);
            }
            for (const auto& position : gMeldApplied)
                for (std::uint8_t applied : position) placements += applied;
            PlayRandomCardDeclaringMelds(rng);
        }
    }
    // The deals do reach the placements (shown, compared and located melds).
    EXPECT_GT(placements, 100);
    gRuleMeldsAllowed.current = 0;
    gRuleNoTurnedCard.current = 1;
}

}  // namespace
