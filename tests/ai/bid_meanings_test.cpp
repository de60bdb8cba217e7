// The meanings of coinchée bids, worked out from real auctions through the
// meaning context and tables, and the words that tell them.
#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "ai/bidding/bid_meaning_text.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/vision/vision_rebuild.h"
#include "display/table_tooltips.h"
#include "engine/bid_history.h"
#include "engine/bidding_box.h"
#include "coinche_auction_fixture.h"
#include "resources/card_decks.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"

// Found by argument-dependent lookup from gtest's templates, so it must stay in the global
// namespace with BidMeaning. Moved into the unnamed namespace below, it would no longer be picked
// up when a failed EXPECT_EQ prints its two meanings.
std::ostream& operator<<(std::ostream& os, const BidMeaning& m)
{
    return os << "{kind " << m.kind << ", trumps " << m.trumps << ", aces " << m.aces << ", tens " << m.tens
              << ", request " << m.request << "}";
}
// Compares all five fields, so an expected field left at kNone is a real check: a meaning that
// fills in an extra promise fails just as a missing one does.
bool operator==(const BidMeaning& a, const BidMeaning& b)
{
    return a.kind == b.kind && a.trumps == b.trumps && a.aces == b.aces && a.tens == b.tens && a.request == b.request;
}

namespace {

using coinche_fixture::Bid;
using coinche_fixture::MeaningAfter;
using coinche_fixture::Options;

// Marks a field about which the bid says nothing. It differs from 0, which is a statement of its
// own: M(0, N, 0) is a pass denying aces, M(0) a pass that tells nothing.
constexpr int N = kNone;
const Bid kPass{kBidPass};
// The argument is the value code, not the points. Up to 170 the code is points / 10 + 2, so 140 is
// 16; 250 and 270 simply follow as 20 and 21.
Bid Clubs(int v) { return {kBidClubs, v}; }
Bid Hearts(int v) { return {kBidHearts, v}; }
Bid Spades(int v) { return {kBidSpades, v}; }

// Trailing fields may be dropped and are then expected to be unset: M(3, N, 2) is kind 3 with two
// aces and with no trumps, tens or request.
BidMeaning M(int kind, int trumps = N, int aces = N, int tens = N, int request = N)
{
    return BidMeaning{kind, trumps, aces, tens, request};
}

// Relay capots sit at 150 and 160. With allow170 both levels move one step up, to 160 and 170, so
// the same Spades(18) reads as kind 15 without it and as kind 14 with it.
Options Relay(bool allow170 = false)
{
    Options o;
    o.relayCapots = true;
    o.allow170 = allow170;
    return o;
}

// Turns the 80 opening from a promise of two aces with request 0 into trumps code 18 with request
// 1. The partner's pass afterwards answers whichever request was made.
Options SmallSuit()
{
    Options o;
    o.opening80Type = 1;
    return o;
}

// The score is set whether the option is on or off, so the two 110 cases differ in the option
// alone and the change of meaning can come from nothing else.
Options Sacrifice(bool on)
{
    Options o;
    o.sacrifice = on;
    o.firstSpeakerTeamTotal = 990;   // any contract of the first speaker's side wins the game
    return o;
}

// Same score as in Sacrifice, with the sacrifice option left at its default. It changes what a
// pass over the 90 opening says about aces, from 0 to 9.
Options TeamNearTarget()
{
    Options o;
    o.firstSpeakerTeamTotal = 990;
    return o;
}

// One auction: the bids in before are replayed under options, then bid is read for the player
// whose turn comes next. An expected kind of N means that the bid must have no meaning at all.
struct Case {
    const char* what;
    Options options;
    std::vector<Bid> before;
    Bid bid;
    BidMeaning expected;
};

// Value codes: 80 = 10, 90 = 11, 100 = 12 ... 170 = 19, 250 = 20, 270 = 21.
// The first speaker and his partner bid at even positions.
const std::vector<Case>& MeaningCases()
{
    // Answers to a request count steps over the partner's bid, aces first and then tens. 130 over
    // 90 is 15 - 11 = 4 steps: the three aces still to show, then one ten. 140 over a rebid of 100
    // is 16 - 12 = 4 steps as well, but only two aces are left, so it shows two aces and two tens.
    static const std::vector<Case> cases = {
        {"80 under two aces", {}, {}, Clubs(10), M(1, N, 2, N, 0)},
        {"80 under small suit", SmallSuit(), {}, Clubs(10), M(1, 18, N, N, 1)},
        {"80 after passes", {}, {kPass, kPass}, Hearts(10), M(1, N, 2, N, 0)},
        {"140 by the first speaker", {}, {}, Hearts(16), M(1, 13, N, N, 9)},
        {"140 by another seat: barrage", {}, {kPass}, Hearts(16), M(17, 19)},
        {"140 one step over: strength", {}, {Clubs(15)}, Hearts(16), M(18, 19)},
        {"110 one step over a winning bid, sacrifices on", Sacrifice(true), {Hearts(12)}, Spades(13), M(1, 17)},
        {"110 one step over a winning bid, sacrifices off", Sacrifice(false), {Hearts(12)}, Spades(13),
         M(1, 6, N, N, 2)},
        {"150 at the first relay level: trump lead", Relay(), {kPass, kPass}, Spades(17), M(14)},
        {"150 in the partner's suit: Jack then small trump", Relay(), {Clubs(12), kPass}, Clubs(17), M(16)},
        {"160 at the second relay level: aces first", Relay(), {}, Spades(18), M(15)},
        {"170 allowed moves the levels up", Relay(true), {kPass, kPass}, Spades(18), M(14)},
        {"150 without relay capots", {}, {kPass, kPass}, Spades(17), M(1, 11, N, N, 11)},
        {"250 after a request for tens", {}, {Clubs(10), kPass, Hearts(15), kPass}, Hearts(20), M(4, N, N, 1)},
        {"plain 250", {}, {}, Hearts(20), M(12)},
        {"270", Relay(), {}, Hearts(21), M(13)},
        {"a 160 that no table reads", {}, {}, Spades(18), M(N)},
        // Answers to a request for aces (the 90 opening): three aces still to show.
        {"100 over 90: one ace", {}, {Hearts(11), kPass}, Hearts(12), M(3, N, 1)},
        {"110 over 90: two aces", {}, {Hearts(11), kPass}, Hearts(13), M(3, N, 2)},
        {"120 over 90: three aces, the last", {}, {Hearts(11), kPass}, Hearts(14), M(4, N, 3, 0)},
        {"130 over 90: three aces and a ten", {}, {Hearts(11), kPass}, Hearts(15), M(4, N, 3, 1)},
        // After 80 (two aces), a Jack-or-Nine answer and a rebid asking for aces: two left to show.
        {"rebid asking for aces", {}, {Hearts(10), kPass, Hearts(11), kPass}, Hearts(12), M(5, N, N, N, 2)},
        {"140 over the rebid: both aces and two tens", {}, {Hearts(10), kPass, Hearts(11), kPass, Hearts(12), kPass},
         Hearts(16), M(4, N, 2, 2)},
        // The pass of the partner after each request.
        {"pass after request 0", {}, {Clubs(10), kPass}, kPass, M(0, 0)},
        {"pass after request 1", SmallSuit(), {Clubs(10), kPass}, kPass, M(0, 0)},
        {"pass after request 4", {}, {Clubs(10), Hearts(12), kPass}, kPass, M(0, 0)},
        {"pass after request 6", {}, {Clubs(10), kPass, Hearts(12), kPass}, kPass, M(0, 0)},
        {"pass after request 2", {}, {Hearts(11), kPass}, kPass, M(0, N, 0)},
        {"pass after request 2, the bid wins the game", TeamNearTarget(), {Hearts(11), kPass}, kPass, M(0, N, 9)},
        {"pass after request 5", {}, {Clubs(10), kPass, Hearts(11), kPass}, kPass, M(0, N, 5)},
        {"pass after request 3", {}, {Clubs(10), kPass, Hearts(15), kPass}, kPass, M(0, N, N, 0)},
        {"pass over the opponents' bid", {}, {Clubs(10)}, kPass, M(0)},
        {"double", {}, {Clubs(10)}, {kBidDouble}, M(10)},
        {"redouble", {}, {Clubs(10), {kBidDouble}}, {kBidRedouble}, M(11)},
    };
    return cases;
}

TEST(BidMeanings, RealAuctionsGiveTheConventionalMeaning)
{
    for (const Case& c : MeaningCases()) {
        // Runs before the HasBidMeaning check because that one takes no argument and looks at the
        // meaning this call has just left. EXPECT rather than ASSERT lets the remaining cases run
        // after a failure, and the case's text tells which one failed.
        EXPECT_EQ(MeaningAfter(c.options, c.before, c.bid), c.expected) << c.what;
        EXPECT_EQ(HasBidMeaning(), c.expected.kind != N ? 1 : 0) << c.what;
    }
}

TEST(BidMeanings, EarlierMeaningsAreStoredAsTheAuctionGoesOn)
{
    // The 90 takes position 0, the pass 1 and the 110 position 2; position 3 is the next to speak.
    coinche_fixture::Record({}, {Hearts(11), kPass, Hearts(13)});
    EXPECT_EQ(GetBidMeaningKind(0), 1);
    EXPECT_EQ(GetBidMeaningTrumps(0), 5);
    EXPECT_EQ(GetBidMeaningRequest(0), 2);
    EXPECT_EQ(GetBidMeaningKind(1), 0);
    EXPECT_EQ(GetBidMeaningAces(2), 2);
    EXPECT_EQ(GetBidMeaningKind(3), N);   // not made yet
    // Interpreting a bid again leaves the stored meanings as they are.
    InterpretBid(0, kBidSpades, 16);
    EXPECT_EQ(GetBidMeaningTrumps(0), 5);
    // Brings a stored meaning back as the current one. 110 over 90 is two steps, hence the two
    // aces expected next.
    LoadBidMeaning(2);
    EXPECT_EQ(gBidMeaning, M(3, N, 2));
    // A position before the first bid has nothing stored, and loading it must leave no current
    // meaning rather than the one loaded just above.
    LoadBidMeaning(-1);
    EXPECT_EQ(HasBidMeaning(), 0);
}

TEST(BidMeanings, TheRelayLevelsFollowTheOptions)
{
    // The last row matters most: the duty to trump the partner switches both relay levels off even
    // though relay capots are on.
    struct Row { bool relay, allow170, mustTrump; int first, second; } const rows[] = {
        {false, false, false, N, N}, {true, false, false, 17, 18}, {true, true, false, 18, 19}, {true, true, true, N, N},
    };
    for (const Row& r : rows) {
        // Fresh options for each row, so that no flag carries over from the row before.
        Options o;
        o.relayCapots = r.relay;
        o.allow170 = r.allow170;
        o.mustTrumpPartner = r.mustTrump;
        coinche_fixture::ApplyOptions(o);
        EXPECT_EQ(GetFirstRelayValue(), r.first);
        EXPECT_EQ(GetSecondRelayValue(), r.second);
    }
    // The same 150 that a relay capot would be is an opening when a player must trump over his partner.
    Options o = Relay();
    // With relay capots alone this auction is the kind 14 case of the table; this one flag turns
    // it into an ordinary opening.
    o.mustTrumpPartner = true;
    EXPECT_EQ(MeaningAfter(o, {kPass, kPass}, Spades(17)), M(1, 11, N, N, 11));
}

TEST(BidMeanings, ForcedReadingsOfTheContext)
{
    // A 140 one step over read as if it were not: barrage instead of strength.
    const int at = coinche_fixture::Record({}, {Clubs(15)});
    // The fourth argument, 1, overrules the one-step reading. Without it the same 140 over 130 is
    // kind 18, as the table has it.
    InterpretBidWithOptions(at, kBidHearts, 16, 1, 0);
    EXPECT_EQ(gBidMeaning, M(17, 19));
    // The partner's 90 answered although the bidder passed over it.
    const int again = coinche_fixture::Record({}, {Hearts(11), kPass, kPass, kPass, kPass, kPass});
    InterpretBidWithOptions(again, kBidHearts, 12, 0, 0);
    EXPECT_EQ(HasBidMeaning(), 0);
    // Only the last argument differs from the call above. With it the 100 is read as one step over
    // the 90, which shows one ace; without it the bid has no meaning.
    InterpretBidWithOptions(again, kBidHearts, 12, 0, 1);
    EXPECT_EQ(gBidMeaning, M(3, N, 1));
}

TEST(BidMeanings, DecodingKeepsTheLaterCodeAndSwapsTheRelayKinds)
{
    // The second argument of the decoder is how many of these codes it reads, so one list serves
    // three checks. Code 15 alone gives kind 16; adding code 16 replaces it with kind 15.
    const int codes[] = {15, 16, 20, 39, 41, 44, 55, 56, 70, 71, 200};
    DecodeBidMeaning(codes, 1);
    EXPECT_EQ(gBidMeaning.kind, 16);
    DecodeBidMeaning(codes, 2);
    EXPECT_EQ(gBidMeaning.kind, 15);
    DecodeBidMeaning(codes, 11);
    // The nine codes after the first two fill the other four fields and must leave the kind as it
    // was.
    EXPECT_EQ(gBidMeaning, M(15, 15, 4, 5, 14));
}

TEST(BidMeanings, TheClosingPassOfTheAuctionGetsItsMeaning)
{
    // The last pass is recorded by the rebuild that follows it, still in the bidding phase.
    coinche_fixture::Record({}, {Clubs(10), kPass, kPass});
    // The pass is written straight into the records, without the fixture, so that no meaning has
    // been worked out for it yet. Both counters must then be raised to 4 to include it.
    gBidRecords[3] = {coinche_fixture::PlayerAt(3), kBidPass, kNone};
    gBidPosition = gBidsRecorded = 4;
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    gPlayPosition = 0;
    // The meanings checked below have to come from this call. The phase flags are set first
    // because the rebuild depends on still being in the bidding.
    RecomputeVision();
    EXPECT_EQ(GetBidMeaningKind(3), 0);
    EXPECT_EQ(GetBidMeaningTrumps(2), 0);   // the partner's pass denied Jack and Nine
    // A new deal starts with nothing said.
    ClearBidMeanings();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetBidMeaningKind(i), N);
    // The phase is a global shared with the other tests, so it is put back.
    gBiddingPhase = 0;
}

// ---- The words ----

class BidMeaningTextTest : public ::testing::Test {
protected:
    // The descriptions are put together from these texts, so they are loaded before each test.
    // Applying default options removes whatever an earlier test left set.
    void SetUp() override
    {
        LoadShortTexts();
        LoadDeckNames(nullptr);
        LoadCardAndSuitTexts();
        coinche_fixture::ApplyOptions({});
    }
    // Describes a meaning for the bid (code, value) of the player at the next position.
    static std::wstring Describe(const std::vector<Bid>& before, Bid bid, BidMeaning meaning, bool tooltip)
    {
        const int at = coinche_fixture::Record({}, before);
        // Set after the replay, so that the given meaning is the one described and not one left by
        // recording the auction. The wording is thus tested apart from the interpretation.
        gBidMeaning = meaning;
        SetDescribedBid(at, gBidRecords[at].player, bid.code, bid.value, false);
        std::wstring text;
        DescribeBidMeaning(text, tooltip ? 1 : 0);
        return text;
    }
};

TEST_F(BidMeaningTextTest, AResponseTellsItsRolePromisesAndTens)
{
    // A response in diamonds: role, the promises joined by " + ", and the tens outside the suit.
    const Bid diamonds{kBidDiamonds, 12};
    // Zero tens is a promise and is written out as "+ 0 dix", while the request, left unset, adds
    // no words.
    const BidMeaning response = M(2, 5, 1, 0);
    EXPECT_EQ(Describe({{kBidDiamonds, 11}, kPass}, diamonds, response, true),
              L"Enchère de réponse\n"
              L"Promet V9A de Carreau (ou V9xx) + 1 as + 0 dix\n"
              L"Dix hors Carreau et non secs");
    EXPECT_EQ(Describe({{kBidDiamonds, 11}, kPass}, diamonds, response, false),
              L"Enchère de réponse. "
              L"Promet V9A de Carreau (ou V9xx) + 1 as + 0 dix. "
              L"Dix hors Carreau et non secs.");
}

TEST_F(BidMeaningTextTest, OpeningsRequestsAndPasses)
{
    struct Row {
        std::vector<Bid> before; Bid bid; BidMeaning meaning; bool tooltip; const wchar_t* expected;
    } const rows[] = {
        {{}, Hearts(10), M(1, N, 2, N, 0), true,
         L"Enchère d'ouverture\nPromet 2 as\nDemande V (+20) ou 9 (+10) de C\u0153ur\nou changement de couleur"},
        {{}, Hearts(10), M(1, N, 2, N, 0), false,
         L"Enchère d'ouverture. Promet 2 as. Demande V (+20) ou 9 (+10) de C\u0153ur, ou changement de couleur."},
        {{Clubs(10)}, Spades(16), M(18, 19), true,
         L"Enchère d'intervention\nPromet V9x de Pique\n(enchère de force)"},
        {{Clubs(10), kPass}, kPass, M(0, 0), true, L"Enchère de réponse\nPasse\nNi V ni 9 de Trèfle"},
        {{Hearts(11), kPass}, kPass, M(0, N, 9), false,
         L"Enchère de réponse. Passe. Aucun as (ou enchère prudente)."},
        {{Clubs(10)}, kPass, M(0), true, L"Passe"},
        {{}, Spades(18), M(N), true, L"????"},
        {{}, Spades(18), M(N), false, L"????"},
        {{}, Hearts(21), M(13), false, L"Capot + Belote."},
    };
    for (const Row& r : rows) EXPECT_EQ(Describe(r.before, r.bid, r.meaning, r.tooltip), r.expected);
}

TEST_F(BidMeaningTextTest, ThePanelFormHasNoLineBreak)
{
    // The same parts that a tooltip puts on separate lines must come out here as one line closed
    // by a full stop.
    const std::wstring text = Describe({}, Spades(17), M(14), false);
    EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
    EXPECT_EQ(text.back(), L'.');
    EXPECT_EQ(text, L"Capot de relais demandant 250 Pique, et entame atout ou entame d'une couleur non maîtresse et "
                    L"non annoncée.");
}

TEST_F(BidMeaningTextTest, TooltipsOfTheBiddingBoxAndOfTheBidBubbles)
{
    // The bidding box over 80 hearts at the first turn.
    coinche_fixture::Record({}, {});
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    SetPlayerToAct(coinche_fixture::PlayerAt(0));
    // No meaning is supplied here, unlike in Describe: the tooltip has to interpret the chosen bid
    // itself and arrive at the text expected for the 80 hearts opening above.
    gChosenBid = {kBidHearts, 10};
    ASSERT_EQ(GetTooltipText(kBidButtonTooltipTool), 1);
    EXPECT_STREQ(gTooltipText,
                 L"Enchère d'ouverture\nPromet 2 as\nDemande V (+20) ou 9 (+10) de C\u0153ur\nou changement de couleur");
    // With no bid chosen the tip is left empty.
    gChosenBid = {kNone, kNone};
    // The buffer still holds the previous tip, so the empty result shows that this call has
    // cleared it.
    GetTooltipText(kBidButtonTooltipTool);
    EXPECT_STREQ(gTooltipText, L"");

    // The bubbles of an auction: 90 hearts asking for aces, a pass, 110 showing two.
    coinche_fixture::Record({}, {Hearts(11), kPass, Hearts(13)});
    BuildBidHistory();
    // The ids exist only once the history is built. Indexes 0 and 2 are the two heart bids, with
    // the pass between them.
    const int opening = GetBidHistoryTooltipId(0), answer = GetBidHistoryTooltipId(2);
    ASSERT_NE(opening, 0);
    ASSERT_NE(answer, 0);
    GetTooltipText(opening);
    EXPECT_STREQ(gTooltipText, L"Enchère d'ouverture\nPromet V9A de C\u0153ur (ou V9xx)\nDemande les as (+10 par as)");
    GetTooltipText(answer);
    EXPECT_STREQ(gTooltipText, L"Enchère de réponse\nPromet 2 as");
    gBiddingPhase = 0;
}

}  // namespace
