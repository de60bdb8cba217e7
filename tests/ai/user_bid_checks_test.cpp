// The checks of the user's coinchée bid: each check with the code, detail
// and gravity it gives, on the rows, the coinchée context and the computer's
// own choice as they stand when the user has bid; a bid equal to the
// computer's choice, a bid outside coinchée and one below a preemptive choice
// are never checked.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/bidding/user_move_warnings.h"
#include "coinche_auction_fixture.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

using coinche_fixture::Bid;
using coinche_fixture::Options;

// Stands for kNone in the tables below, where a part of a meaning or a partner's request is left
// open.
constexpr int N = kNone;
const Bid kPass{kBidPass};
// The value is a code, not points: in the cases below 10 goes with a bid of 80, 12 with 100, 14
// with 120 and 16 with 140, but 21 goes with 270, so the codes do not rise by ten points all the
// way.
Bid Hearts(int v) { return {kBidHearts, v}; }
Bid Spades(int v) { return {kBidSpades, v}; }
using Fields = std::vector<std::pair<int, int>>;

// A hand that holds what any bid of these cases promises.
const Fields kStrongHand = {
    {kBidFieldTeamJackNine, 2},      {kBidFieldTrumpLength, 5},      {kBidFieldJackNineCount, 2},
    {kBidFieldTrumpsAboveOwnTop, 0}, {kBidFieldTrumpsAboveTeamTop, 0}, {kBidFieldTeamSureTrumps, 8},
    {kBidFieldOwnTrumpMasters, 5},   {kBidFieldSideMasters, 1},      {kBidFieldMastersAllSuits, 3},
    {kBidFieldHasBelote, 0},         {kBidFieldGuardedSeconds, 3},   {kBidFieldEstimateRoundedCode, 16},
    {kBidFieldEstimateCeilingCode, 16}, {kBidFieldRiskNormal, 1},    {kBidFieldPartnerMinTrumps, 2},
};

// The defaults describe an auction without any suit bid yet. A case after a lone pass uses them
// too, since a pass leaves no last bidder, value or team.
struct Context {
    int situation = 1;
    int lastBidder = kNoPlayer, lastValue = -1, lastTeam = kNoTeam;
    CoincheSuitBid partnerLast{};
};

// The cases fill this by position, so a new field in the middle shifts every row of the table. The
// three flags at the end default to false and may be left out.
struct Case {
    const char* what;
    Options options;
    std::vector<Bid> before;   // the bids before South's
    Bid bid;                   // South's
    Bid chosen;                // the computer's choice for him
    BidMeaning chosenMeaning;
    // Only the differences from kStrongHand are listed, so a case weakens just what its check
    // looks at.
    Fields hand;               // changes to the row of South's bid
    Context context;
    int expectedCode, expectedDetail;
    // Adds a redouble row to the candidates; with it the pass after the partner's relay capot goes
    // from code 1 to code 0.
    bool redoubleAllowed = false;
    bool preemptive = false;
    bool classique = false;
};

Options Relay()
{
    Options o;
    o.relayCapots = true;
    return o;
}

// South bids right after the bids given: the dealer is chosen so.
Options SouthAfter(Options o, std::size_t bidsBefore)
{
    gCounterClockwise = true;
    for (int dealer = 0; dealer < 4; ++dealer) {
        // PlayerAt is given only a position, so the dealer must be in gDealer before the call; the
        // options carry the same dealer on to Record.
        o.dealer = gDealer = dealer;
        if (coinche_fixture::PlayerAt(static_cast<int>(bidsBefore)) == kSouth) return o;
    }
    // Reached only when no dealer seats South at that position; the last one tried, 3, is then
    // kept.
    return o;
}

CoincheSuitBid PartnerBid(int index, int suit, int value, int kind, int request = N)
{
    CoincheSuitBid b;
    b.index = index, b.suit = suit, b.value = value, b.kind = kind, b.request = request;
    return b;
}

// The partner opened 90 in hearts and the opponent passed.
Context PartnerOpened90()
{
    Context c;
    // Written by hand rather than derived from the auction, so it must agree with the case's
    // earlier bids: Hearts(11) by North at index 0, a pass at index 1, then South.
    c.situation = 4, c.lastBidder = kNorth, c.lastValue = 11, c.lastTeam = kTeamNorthSouth;
    c.partnerLast = PartnerBid(0, kHearts, 11, 1, 2);
    return c;
}

Context PartnerRelayCapot()
{
    Context c;
    c.situation = 4, c.lastBidder = kNorth, c.lastValue = 17, c.lastTeam = kTeamNorthSouth;
    c.partnerLast = PartnerBid(0, kSpades, 17, 14, 0);
    return c;
}

// Builds one row for each bid South could make, all with the strong hand, then weakens only the
// row of the bid he made. A check that fires therefore does so on that row's changes.
void SetUpRows(const Case& c)
{
    std::vector<int> codes = {kBidPass, kBidClubs, kBidDiamonds, kBidHearts, kBidSpades};
    if (c.redoubleAllowed) codes.push_back(kBidRedouble);
    gBidCandidateCount = gPossibleBidCount = static_cast<int>(codes.size());
    for (int r = 0; r < gBidCandidateCount; ++r) {
        int* f = gBidCandidates[r].field;
        // The rows are globals shared by all the cases, so a field left by the previous one would
        // leak into this case.
        for (int i = 0; i < kBidFieldCount; ++i) f[i] = 0;
        f[kBidFieldValid] = 1;
        f[kBidFieldCode] = codes[static_cast<std::size_t>(r)];
        f[kBidFieldValue] = N;
        for (const auto& [field, value] : kStrongHand) f[field] = value;
        if (f[kBidFieldCode] != c.bid.code) continue;
        // Applied after the strong hand, so that the case's own value wins where both name the
        // same field.
        for (const auto& [field, value] : c.hand) f[field] = value;
    }
    // The belote is kept by suit as well as in the rows. It starts as held in every suit, and only
    // a case that names the field changes it, for the suit bid: "270 without the belote" puts 0 in
    // hearts in both places.
    for (SuitStats& s : gBidSuitStats) s.value[kStatHasBelote] = 1;
    for (const auto& [field, value] : c.hand)
        if (field == kBidFieldHasBelote && c.bid.code >= kBidClubs && c.bid.code <= kBidSpades)
            gBidSuitStats[c.bid.code - kBidClubs].value[kStatHasBelote] = value;
}

// Lays out the auction up to and including South's bid, then the rows, then the context and the
// computer's choice, which are put directly into the globals that the checks work from. No bid is
// chosen here: the case states what the computer would have bid.
void SetUpCase(const Case& c)
{
    // Record returns the index just after the earlier bids, which is where South's own bid goes;
    // with two bids before him it is 2.
    const int at = coinche_fixture::Record(SouthAfter(c.options, c.before.size()), c.before);
    gBidRecords[at] = {kSouth, c.bid.code, c.bid.value};
    gBidsRecorded = at + 1;
    gBidPosition = at;
    SetPlayerToAct(kSouth);
    SetUpRows(c);
    // Set after the calls above, so that the case's context stands whatever they left in these
    // globals.
    gCoincheSituation = c.context.situation;
    gCoincheLastBidder = c.context.lastBidder;
    gCoincheLastValue = c.context.lastValue;
    gCoincheLastTeam = c.context.lastTeam;
    gCoinchePartnerLastBid = c.context.partnerLast;
    gChosenBidCode = c.chosen.code;
    gChosenBidValue = c.chosen.value;
    // The suit codes follow one another from kBidClubs, so the difference is the suit's index. A
    // choice that is no value bid has no suit.
    gChosenBidSuit = IsValueBid(c.chosen.value) ? c.chosen.code - kBidClubs : N;
    gChosenBidMeaning = c.chosenMeaning;
    gCoinchePreemptiveChosen = c.preemptive ? 1 : 0;
    gCoincheFirstPrudentValue = N;
    // Changed last, once the auction has been laid out; the test puts coinchée back after each
    // case.
    if (c.classique) gRuleBeloteType.current = kClassique;
}

// Parts not given stay kNone: M(3, N, 2) is kind 3 with two aces, and M(1, 13, N, N, 9) is kind 1
// with 13 for trumps and request 9.
BidMeaning M(int kind, int trumps = N, int aces = N, int tens = N, int request = N)
{
    return BidMeaning{kind, trumps, aces, tens, request};
}

// Several rows are pairs that differ in one thing, to fix where a check begins. A bid of 120 has
// code 14: with a ceiling code of 12 it is two steps above and gives code 6, with 13 it is one
// step above and gives code 9, both with detail 7. Add new rows at the end, because another test
// picks its case by index.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"pass after the partner's relay capot", Relay(), {Spades(17), kPass}, kPass, Spades(20), M(15), {},
         PartnerRelayCapot(), 1, 1},
        {"the same pass when a redouble is allowed", Relay(), {Spades(17), kPass}, kPass, Spades(20), M(15), {},
         PartnerRelayCapot(), 0, 0, true},
        {"120 with a team weak in trumps", {}, {}, Hearts(14), kPass, M(0),
         {{kBidFieldTeamJackNine, 0}, {kBidFieldTrumpsAboveTeamTop, 1}, {kBidFieldTrumpLength, 2},
          {kBidFieldJackNineCount, 0}, {kBidFieldPartnerMinTrumps, 0}},
         {}, 2, 3},
        {"270 without the belote", {}, {}, Hearts(21), kPass, M(0), {{kBidFieldHasBelote, 0}}, {}, 2, 2},
        {"270 with the belote is not checked for it", {}, {}, Hearts(21), kPass, M(0),
         {{kBidFieldHasBelote, 1}, {kBidFieldEstimateRoundedCode, 17}}, {},
         0, 0},
        {"80 opening too strong for a weak opening", {}, {}, Hearts(10), Hearts(12), M(1),
         {{kBidFieldTrumpLength, 4}, {kBidFieldHasBelote, 1}}, {}, 4, 4},
        {"100 opening without its trumps", {}, {}, Hearts(12), kPass, M(0),
         {{kBidFieldJackNineCount, 0}, {kBidFieldTrumpLength, 3}}, {}, 4, 5},
        {"140 by the first to speak without Jack and Nine", {}, {}, Hearts(16), kPass, M(0),
         {{kBidFieldJackNineCount, 1}}, {}, 4, 5},
        {"140 after a pass is not held to the first speaker's rule", {}, {kPass}, Hearts(16), kPass, M(0),
         {{kBidFieldJackNineCount, 1}}, {}, 0, 0},
        {"an ace answer without the ace", {}, {Hearts(11), kPass}, Hearts(12), kPass, M(0),
         {{kBidFieldSideMasters, 0}, {kBidFieldMastersAllSuits, 0}}, PartnerOpened90(), 5, 5},
        {"one ace shown when the computer shows two", {}, {Hearts(11), kPass}, Hearts(12), Hearts(13),
         M(3, N, 2), {}, PartnerOpened90(), 7, 6},
        {"120 far above the hand's ceiling", {}, {}, Hearts(14), kPass, M(0),
         {{kBidFieldEstimateRoundedCode, 12}, {kBidFieldEstimateCeilingCode, 12}}, {}, 6, 7},
        {"120 one step above the hand's ceiling", {}, {}, Hearts(14), kPass, M(0),
         {{kBidFieldEstimateRoundedCode, 13}, {kBidFieldEstimateCeilingCode, 13}}, {}, 9, 7},
        {"100 when the partner will not answer", {}, {}, Hearts(12), Hearts(11), M(1, N, N, N, 2), {}, {}, 8, 8},
        {"110 when a strong conventional 140 was possible", {}, {}, Hearts(13), Hearts(16), M(1, 13, N, N, 9), {},
         {}, 8, 9},
        {"the computer's own bid", {}, {}, Hearts(14), Hearts(14), M(1),
         {{kBidFieldEstimateRoundedCode, 12}, {kBidFieldEstimateCeilingCode, 12}}, {}, 0, 0},
        {"below a preemptive choice of the same suit", {}, {}, Hearts(14), Hearts(16), M(17),
         {{kBidFieldEstimateRoundedCode, 12}, {kBidFieldEstimateCeilingCode, 12}}, {}, 0, 0, false, true},
        {"outside coinchée", {}, {}, Hearts(14), kPass, M(0),
         {{kBidFieldEstimateRoundedCode, 12}, {kBidFieldEstimateCeilingCode, 12}}, {}, 0, 0, false, false, true},
    };
    return cases;
}

TEST(UserBidChecks, EachCheckGivesItsCodeDetailAndGravity)
{
    for (const Case& c : Cases()) {
        SetUpCase(c);
        // Without this a case that expects no warning could read the code left by the case before
        // it.
        ClearWarningState();
        CheckHumanBid();
        EXPECT_EQ(gWarningCode, c.expectedCode) << c.what;
        EXPECT_EQ(gWarningDetail, c.expectedDetail) << c.what;
        // The gravity is compared with the function's own answer for the expected code; the levels
        // themselves are fixed in the test of the warning codes.
        EXPECT_EQ(gWarningLevel, GetWarningLevelOfCode(c.expectedCode)) << c.what;
        // Every case that expects code 2 bids hearts; a new one in another suit would need its own
        // expected suit.
        if (c.expectedCode == 2) EXPECT_EQ(gWarningSuit, kHearts) << c.what;
        if (c.expectedCode == 1) EXPECT_EQ(gWarningAboutPartner, 1) << c.what;
        // Undoes the case played outside coinchée, so that the next cases and tests do not inherit
        // its variant.
        gRuleBeloteType.current = kCoinchee;
    }
}

// The checked bid is written into every row, so that the tables look at the
// row of the user's bid whichever row they test.
TEST(UserBidChecks, TheUsersBidIsWrittenIntoEveryRow)
{
    // Index 3 is "270 without the belote", a bid of hearts with value code 21. The values expected
    // below depend on that row keeping its place.
    const Case& c = Cases()[3];
    SetUpCase(c);
    ClearWarningState();
    CheckHumanBid();
    // The rows of the pass and of the other suits are included, although South bid none of them.
    for (int r = 0; r < gBidCandidateCount; ++r) {
        EXPECT_EQ(gBidCandidates[r].field[kBidFieldCheckedBidCode], kBidHearts);
        EXPECT_EQ(gBidCandidates[r].field[kBidFieldCheckedBidValue], 21);
    }
}

}  // namespace
