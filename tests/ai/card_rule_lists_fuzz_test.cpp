// The ruff and lead lists over many random candidate tables and facts: the
// chosen card is always legal, the same table always gives the
// same card, and between them the tables reach every script of those lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "ai/bidding/bid_meanings.h"
#include "ai/play/card_features.h"
#include "ai/play/lead_rules.h"
#include "ai/play/ruff_rules.h"
#include "ai/rules/rule_catalog.h"
#include "ai/vision/play_replay.h"
#include "tests/ai/rule_list_fixture.h"

namespace {

using namespace rule_list_fixture;

// Runs the lead, forced trump and ruff-or-discard lists over 40000 rounds of random state and
// checks each choice. Every trial draws facts first, then lets the list's prepare function
// override some of them and build the table, then runs the list twice on that state and compares
// card and explanations. The wrapped runners put the address of each script they are given into
// this set, and at the end the test looks up the catalog's scripts in it. A script therefore
// counts only if the lists and the catalog use the same array.
std::set<RuleScript> gScriptsRun;

}  // namespace

// The card-script runners, wrapped at link time: each run is counted, then
// passed on unchanged.
extern "C" {
// The linker's wrap option sends calls of a symbol to its __wrap_ name and keeps the real one
// under __real_. The names hold the mangled C++ symbol, where 17 is the length of
// RunCardRuleScript and PKii its parameters, a const int pointer and an int. Changing a runner's
// name or parameters changes the symbol, so these declarations and the link options must change
// with it.
void __real__Z17RunCardRuleScriptPKii(RuleScript script, int level);
void __real__Z26RunCardRuleScriptFromLevelPKiii(RuleScript script, int high, int low);
void __real__Z26RunCardRuleScriptAllLevelsPKi(RuleScript script);
int __real__Z18TestCardRuleScriptPKii(RuleScript script, int level);

void __wrap__Z17RunCardRuleScriptPKii(RuleScript script, int level)
{
    gScriptsRun.insert(script);
    __real__Z17RunCardRuleScriptPKii(script, level);
}
void __wrap__Z26RunCardRuleScriptFromLevelPKiii(RuleScript script, int high, int low)
{
    // One call counts once, whatever range of levels it covers.
    gScriptsRun.insert(script);
    __real__Z26RunCardRuleScriptFromLevelPKiii(script, high, low);
}
void __wrap__Z26RunCardRuleScriptAllLevelsPKi(RuleScript script)
{
    gScriptsRun.insert(script);
    __real__Z26RunCardRuleScriptAllLevelsPKi(script);
}
int __wrap__Z18TestCardRuleScriptPKii(RuleScript script, int level)
{
    // A script that is merely tested counts as reached too, whatever the result.
    gScriptsRun.insert(script);
    return __real__Z18TestCardRuleScriptPKii(script, level);
}
}

namespace {

// The top value is included: top 3 gives 0 to 3.
template <typename T, size_t N>
void Randomise(T (&values)[N], std::mt19937& rng, int top)
{
    for (T& v : values) v = static_cast<T>(rng() % (top + 1));
}
// Handles each row through the overload above, which must stay declared first: the call inside
// this template would not find it otherwise.
template <typename T, size_t N, size_t M>
void Randomise(T (&values)[N][M], std::mt19937& rng, int top)
{
    for (auto& row : values) Randomise(row, rng, top);
}
template <typename T>
void Randomise(T& value, std::mt19937& rng, int top)
{
    value = static_cast<T>(rng() % (top + 1));
}

// Random facts, small numbers for the clauses to hold often.
void RandomFacts(std::mt19937& rng)
{
    Randomise(gTrickPosition, rng, 3); ++gTrickPosition;
    // The arrays decay to pointers in this list, so their lengths are lost; each needs at least
    // three entries, one per level.
    for (auto* v : {gOppTeamMaxTrumps, gOppTeamMaxTrumpsRaw, gOppTeamMaxTrumpsRefined, gOppTeamMaxTrumpsCommon,
                    gOppTeamMinTrumps, gOppTeamMinTrumpsRefined, gNextMaxTrumps, gNextPartnerMaxTrumps, gNextMinTrumps,
                    gPartnerMaxTrumps, gPartnerMinTrumps, gNextMaxLed, gTrumpTempo, gPlainSureTricks,
                    gPlainSureTricksPlain, gPlainLongTricks, gSureTricksInVoids, gSuitsWithSure, gSuitsWithSureHeld,
                    gSuitsSureOrTopOne, gSuitsSureOrTopTwo, gSuitsTopWithSelf, gSuitsNoSureOpenLead, gSuitsPartnerVoid,
                    gSuitsShortOfSure, gPartnerEntries})
        for (int l = 0; l < 3; ++l) v[l] = static_cast<int>(rng() % 4);
    // One draw serves all three levels, so the floor slot is the same at each.
    gOppTrumpFloorSlot[0] = gOppTrumpFloorSlot[1] = gOppTrumpFloorSlot[2] = static_cast<int>(rng() % 10);
    Randomise(gSureTricks, rng, 3);
    Randomise(gSureTricksPlain, rng, 3);
    Randomise(gLongTricks, rng, 3);
    Randomise(gOppSureTricks, rng, 2);
    Randomise(gTopWithPartner, rng, 1);
    Randomise(gAllPlainSure, rng, 1);
    Randomise(gEndgameLocked, rng, 1);
    Randomise(gOthersHoldOnlyTrumps, rng, 1);
    Randomise(gTrumpEndgame, rng, 1);
    Randomise(gPartnerTrumpsOnly, rng, 1);
    Randomise(gSelfIsOnlyWinner, rng, 1);
    Randomise(gOnlyTeamWinner, rng, 1);
    Randomise(gWinnerSuits, rng, 3);
    Randomise(gSuitTopFourPoints, rng, 40);
    for (auto* v : {&gTrumpsInHands, &gLiveSuitTotal, &gSuitsHeldCount, &gPartnerPlainAces, &gPlainAcesOfPlayer,
                    &gSelfTensPromised, &gLegalWon, &gLegalWonBySelf, &gLegalWonByPartner, &gLegalSurelyWonByPartner,
                    &gLegalPartnerRuffs, &gLegalLostToRuff, &gLegalLostOther, &gLegalSurelyLost100,
                    &gLegalUndecidedPlainWin, &gLegalUndecidedTrumpWin, &gLegalPlainSelfWinsPlain,
                    &gLegalPlainPartnerWinsPlain, &gLegalPlainPartnerWins100, &gLegalPlainWinNoPartner,
                    &gCashNotCleanCount, &gCashNotCleanPlainCount, &gMasterRunSum, &gMasterRunSumNoneOut,
                    &gMasterRunSumPartnerVoid, &gLoserCount, &gLoserCount90, &gLoserCount100, &gLoserCountPlain90,
                    &gLoserCountPlain90b, &gLoserSuits, &gLoserSuitsOppShort, &gPlainSureTricksCapped,
                    &gPlainSureTricksCapped90, &gPlainSureTricksPlain90, &gPlainSureTricksPlain100,
                    &gSuitsPartnerMayBeAbove, &gSuitsPartnerMayBeAboveUnplayed, &gSuitsPartnerSurelyAbove,
                    &gSuitsPartnerSurelyAbove90, &gSuitsPartnerSurelyAbove90WithTrump, &gSuitsSureTopPartnerShort,
                    &gSuitsSureTopPartnerBelow90, &gTrumpControlSelf, &gTrumpControlOpponent, &gRefuseSuitCount,
                    &gOwnTrumpsDealt})
        *v = static_cast<int>(rng() % 3);
    // Replaces the 0 to 2 drawn in the loop above with 0 to 5, so it has to follow that loop.
    gTrumpsInHands = static_cast<int>(rng() % 6);
    // Gives -5 to 34, so needs already met also occur. The cast comes before the subtraction
    // because the generator's numbers are unsigned and would wrap below zero.
    for (auto* v : {&gTeamNeed, &gOpponentNeed, &gTeamNeedAfterTrick, &gOpponentNeedAfterTrick, &gTrickPointsFor,
                    &gPointsLeft, &gOwnMasterPoints, &gPartnerLowestPoints, &gOwnWinnersEstimate, &gTeamTarget,
                    &gOpponentTarget})
        *v = static_cast<int>(rng() % 40) - 5;
    gNoTrumpDrawReason = static_cast<int>(rng() % 9);
    gPartnerFreshLeadSuit = rng() % 2 ? kNone : static_cast<int>(rng() % 4);
    gLeadRequestPlayer = static_cast<int>(rng() % 5);
    for (auto* b : {&gTrumpsNotLedYet, &gSelfHoldsTopTrump, &gPartnerHoldsTopTrump, &gTakerAskedTrumps,
                    &gDoubledGameNotDecided, &gFullHand, &gHoldsAllTrumps, &gSelfNeverLed,
                    &gPartnerTrumpLeadUnanswered, &gSelfBidTrumpAt80, &gPartnerPromisedNoTens,
                    &gPartnerPromisedTrumpHonourLength, &gPartnerPromisedTopFourTrumps, &gOppTopTrumpDecides,
                    &gOpponentsCanReachTarget, &gLastTwoCardsSafe, &gSpareCardsAfterTrumps, &gPartnerTrumpShort,
                    &gOppMayHoldMoreTrumps100, &gPartnerCanRunAll, &gPlayOutNow, &gPartnerRefusalDue,
                    &gPartnerRefusalAnswered, &gOwnSuitRefusalDue, &gHighContract, &gAntiSqueezeSignal})
        *b = static_cast<std::uint8_t>(rng() % 2);
    // The draw may give the top trump to both partners. The partner then keeps it: 1 and 1 become
    // 0 for self and 1 for partner, and the team flag follows from the two.
    gSelfHoldsTopTrump = gSelfHoldsTopTrump && !gPartnerHoldsTopTrump;
    gTeamHoldsTopTrump = gSelfHoldsTopTrump || gPartnerHoldsTopTrump;
    // Half the cells name a seat from 0 to 3, the rest hold kCellUnknown plus 0 to 14. Cells are
    // drawn independently, so the levels need not agree about a card.
    for (auto& view : gVisionTable)
        for (auto& level : view)
            for (auto& suit : level)
                for (int& cell : suit) cell = rng() % 2 ? static_cast<int>(rng() % 4) : kCellUnknown + static_cast<int>(rng() % 15);
    Randomise(gVisionMinCount, rng, 2);
    Randomise(gVisionMaxCount, rng, 3);
    gRuleCardPlayLevel.current = static_cast<int>(rng() % 4);
    gRuleMustUndertrump.current = static_cast<int>(rng() % 2);
    gRuleMustTrumpPartner.current = static_cast<int>(rng() % 2);
    gRuleBeloteType.current = rng() % 3 ? kClassique : kCoinchee;
    gRuleDiscardSignalConvention.current = static_cast<int>(rng() % 5);
    gDiscardSignalConvention = static_cast<int>(rng() % 5);
    gContractValue = rng() % 2 ? kNone : 10 + static_cast<int>(rng() % 12);
    const int seat[] = {kSouth, kNorth, kEast, kWest, kNoPlayer};
    gTaker = seat[rng() % 4];
    // Partners sit two numbers apart and share the lowest bit: seat 1 gives partner 3 and team 1.
    gTakerPartner = gTaker ^ 2;
    gTakerTeam = gTaker & 1;
    gLastTrumpLeadStep = static_cast<int>(rng() % 3) - 1;
    // Gives -1 to 4, matching the five history entries filled below.
    gLastLeadByOtherStep = static_cast<int>(rng() % 6) - 1;
    for (int step = 0; step < 5; ++step) gPlayHistory[step].player = static_cast<int>(rng() % 4);
    gTricksWon[0] = static_cast<int>(rng() % 2);
    gTricksWon[1] = static_cast<int>(rng() % 2);
}

// A hand of 2-8 random cards in suit and slot order; every field beyond the
// card's identity a small random number, fields 205 and up per level.
void RandomTable(std::mt19937& rng, bool (*legal)(int suit, std::mt19937& rng))
{
    // 2-8 cards from one to four suits; often a short hand of trumps and one
    // other suit, where the end-of-deal rows lie.
    const bool shortHand = gTrump < 4 && rng() % 2;
    // The second suit is 1 to 3 steps after trump, so it never is trump: trump 2 with a draw of 1
    // gives suit 0 and mask 5. Otherwise the mask is 1 to 15, so at least one suit is present.
    const int suitMask = shortHand ? (1 << gTrump) | (1 << (gTrump + 1 + rng() % 3) % 4) : 1 + static_cast<int>(rng() % 15);
    std::vector<std::pair<int, int>> pool;
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot) {
            // Both cases leave eight of the ten slots: trumps skip kNine and kJack, a plain suit
            // stops before slot 8.
            const bool trumpSuit = gTrump < 4 && suit == gTrump;
            const bool valid = trumpSuit ? slot != kNine && slot != kJack : slot < 8;
            if (valid && (suitMask >> suit & 1)) pool.push_back({suit, slot});
        }
    const size_t size = std::min<size_t>(pool.size(), 2 + rng() % (shortHand ? 2 : 7));
    std::vector<std::pair<int, int>> cards;
    while (cards.size() < size) {
        const size_t k = rng() % pool.size();
        cards.push_back(pool[k]);
        // Removing the drawn card keeps it from being dealt twice.
        pool.erase(pool.begin() + static_cast<long>(k));
    }
    // Pairs sort by suit, then slot, which is the row order the table needs.
    std::sort(cards.begin(), cards.end());
    if (cards.size() < 2) cards = {{kClubs, kSeven}, {kDiamonds, kAce}};
    const unsigned spread = 3 + rng() % 2;
    for (const auto& [suit, slot] : cards) {
        const int i = AddCard(suit, slot, legal(suit, rng));
        for (int f = 3; f < kCardFieldCount; ++f)
            if (f != kCardFieldIsTrump) gCandidateCards[i].field[f] = static_cast<int>(rng() % spread);
        // Set after the random fill, so that the points match the card.
        gCandidateCards[i].field[kCardFieldPoints] = kCardPoints[slot];
    }
    bool anyLegal = false;
    for (int i = 0; i < gCandidateCount; ++i) anyLegal = anyLegal || gCandidateCards[i].field[kCardFieldLegal];
    // If the legal rule refuses the whole hand, the first row is made legal so that there is a
    // card to choose.
    if (!anyLegal) gCandidateCards[0].field[kCardFieldLegal] = 1;
    FinishTable();
    gHandCount = gCandidateCount;
    gPlainSuitTotal = gTrump < 4 ? 3 : 4;
    // These two fields were filled at random above; every row now agrees with the contract and the
    // trick. The callers must therefore set gTrump and gMasterSuit before building the table.
    SetAll(kCardFieldContractTrump, gTrump);
    SetAll(kCardFieldMasterSuit, gMasterSuit);
}

// A list under test: prepare builds the state and leaves gCandidateCount at 0 if the deal does not
// suit the list, and run must leave its choice in gChosenCardCandidate.
struct ListRun {
    const char* name;
    void (*prepare)(std::mt19937& rng);
    void (*run)();
};

// Sometimes the partner's suit bid asks for a lead: a relay capot at either
// level, or a bid asking for an ace.
void RandomLeadRequest(std::mt19937& rng)
{
    if (rng() % 2) return;
    gRuleRelayCapots.current = 1;
    gRuleMustTrumpPartner.current = 0;
    gRuleAllow170.current = static_cast<int>(rng() % 2);
    const int values[] = {GetFirstRelayValue(), GetSecondRelayValue(), 12};
    // The bid record and its meaning share index 0, and both bid counters are set to 1 to match.
    gBidRecords[0].player = gCurrentPartner;
    gBidRecords[0].code = kBidClubs + static_cast<int>(rng() % 4);
    gBidRecords[0].value = values[rng() % 3];
    gBidsRecorded = gBidPosition = 1;
    gBidMeanings[0][kMeaningKind] = 14 + static_cast<int>(rng() % 3);
    gBidMeanings[0][kMeaningRequest] = rng() % 2 ? 8 : kNone;
    // The contract goes to the partnership that made the bid, replacing the taker from
    // RandomFacts; partner and team are derived again to stay consistent.
    gTaker = rng() % 2 ? gCurrentPlayer : gCurrentPartner;
    gTakerPartner = gTaker ^ 2;
    gTakerTeam = gTaker & 1;
    gRuleBeloteType.current = kCoinchee;
    gContractValue = 18 + static_cast<int>(rng() % 4);
}

void PrepareLead(std::mt19937& rng)
{
    // Values 4 and 5 are contracts without a trump suit, for which RandomTable deals all four
    // suits as plain.
    gTrump = static_cast<int>(rng() % 6);
    RandomLeadRequest(rng);
    RandomTable(rng, [](int, std::mt19937&) { return true; });
    gTrickPosition = 1;
}

void PrepareTrick(std::mt19937& rng)
{
    gTrump = static_cast<int>(rng() % 4);
    // A step of 1 to 3 keeps the led suit apart from trump: trump 3 with a draw of 0 leads suit 0.
    gLedSuit = gMasterSuit = (gTrump + 1 + static_cast<int>(rng() % 3)) % 4;
    gMasterSlot = static_cast<int>(rng() % 8);
    gTrickMaster = static_cast<int>(rng() % 4);
    gPlayPosition = 1 + static_cast<int>(rng() % 3);
    // In a third of the tricks a trump is already winning, while the led suit stays plain.
    if (rng() % 3 == 0) gMasterSuit = gTrump;
}

void PrepareForcedTrump(std::mt19937& rng)
{
    PrepareTrick(rng);
    RandomTable(rng, [](int suit, std::mt19937&) { return suit == gTrump; });
    // Without a trump in hand, RandomTable has made a plain card legal, which does not fit this
    // list; the zero count makes the test skip the deal.
    if (!gTrumpIsLegal) gCandidateCount = 0;
}

void PrepareRuffOrDiscard(std::mt19937& rng)
{
    PrepareTrick(rng);
    RandomTable(rng, [](int suit, std::mt19937& r) { return suit == gTrump || r() % 2 == 0; });
    if (!gTrumpIsLegal) gCandidateCount = 0;
}

void RunRuffOrDiscardAndChoose()
{
    // The rules fill a selection and ChooseCardFromSelection picks from it. Starting at zero keeps
    // the second run from building on what the first one selected.
    gRuleSelCount = 0;
    RunRuffOrDiscardRules();
    ChooseCardFromSelection();
}

const ListRun kLists[] = {
    {"lead", PrepareLead, RunLeadRules},
    {"forced trump", PrepareForcedTrump, RunForcedTrumpRules},
    {"ruff or discard", PrepareRuffOrDiscard, RunRuffOrDiscardAndChoose},
};

TEST(CardRuleListsFuzz, ChoicesAreLegalRepeatableAndReachEveryScript)
{
    // The set is shared by the whole program, so scripts reached by earlier tests must not count
    // here.
    gScriptsRun.clear();
    std::mt19937 rng(2025);
    int trials = 0;
    for (int round = 0; round < 40000; ++round) {
        for (const ListRun& list : kLists) {
            ResetRuleFacts();
            RandomFacts(rng);
            // The table is drawn from a copy, and the main generator then moves on by one number
            // however many the table used. A change in how one list builds its table thus leaves
            // the facts of later trials unchanged.
            const std::mt19937 tableSeed = rng;
            std::mt19937 tableRng = tableSeed;
            list.prepare(tableRng);
            rng.discard(1);
            if (gCandidateCount == 0) continue;
            ++trials;
            ClearExplanations();
            list.run();
            // The two range checks end the test on failure, so the row is known to exist before
            // its legal field is read.
            ASSERT_GE(gChosenCardCandidate, 0) << list.name;
            ASSERT_LT(gChosenCardCandidate, gCandidateCount) << list.name;
            ASSERT_EQ(gCandidateCards[gChosenCardCandidate].field[kCardFieldLegal], 1) << list.name << " " << round;
            const int chosen = gChosenCardCandidate;
            const std::vector<int> ids = Explanations();
            // Facts and table are deliberately not rebuilt: a list that alters something it
            // depends on shows up as a different card or explanation.
            ClearExplanations();
            list.run();
            ASSERT_EQ(gChosenCardCandidate, chosen) << list.name << " " << round;
            ASSERT_EQ(Explanations(), ids) << list.name << " " << round;
        }
    }
    // Names are gathered into one string so that a failure lists all the scripts not reached.
    std::string missing;
    for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
        const RuleScriptInfo& info = kRuleScriptCatalog[i];
        const std::string file = info.file;
        if (file != "card/ruff.txt" && file != "card/lead_trump.txt" && file != "card/lead_plain.txt") continue;
        // Three trump-lead rows need shapes too rare for random tables; their
        // own tests run them.
        const std::string name = info.name;
        if (name == "kLeadTrumpScript20" || name == "kLeadTrumpScript27" || name == "kLeadTrumpScript32") continue;
        if (!gScriptsRun.count(info.script)) missing += std::string(" ") + info.name;
    }
    EXPECT_EQ(missing, "") << "scripts never run in " << trials << " trials";
}

}  // namespace
