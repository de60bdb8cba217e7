// The public outlooks (the trick's outlook in the view the other players
// share) are predicted only where a rule list reads them, all at the lead and
// the one with ruffs when following: a decision leaves the others at zero, and
// makes the same choice, explanations and every other field as with every
// outlook predicted, at every step of random deals of every variant and rule
// mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/card_features.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

constexpr int kPublicOutlookFields[] = {kCardFieldOutlookPublicPlain, kCardFieldOutlookPublicPlainWinner,
                                        kCardFieldOutlookPublic, kCardFieldOutlookPublicPartnerWins};

// The public outlook a field holds at some level, or -1.
int PublicOutlookOf(int field)
{
    for (int first : kPublicOutlookFields)
        if (field >= first && field < first + 3) return first;
    return -1;
}

bool IsPublicOutlookField(int field) { return PublicOutlookOf(field) >= 0; }

// The fields a decision of the situation leaves unread, at zero.
bool IsUnreadIn(int situation, int field)
{
    const int outlook = PublicOutlookOf(field);
    if (outlook < 0 || situation == kSituationLead) return false;
    if (situation != kSituationFollowSuit) return true;
    return outlook == kCardFieldOutlookPublicPlain || outlook == kCardFieldOutlookPublicPlainWinner;
}

struct Decision {
    std::vector<CandidateCard> records;
    int situation, suit, slot, beloteCall, candidate;
    std::vector<int> explanations;
};

Decision Decide(bool skipped)
{
    gUnreadOutlooksSkipped = skipped;
    RecomputeVision();
    ChooseComputerCard();
    gUnreadOutlooksSkipped = true;
    return Decision{std::vector<CandidateCard>(gCandidateCards, gCandidateCards + gCandidateCount),
                    gPlaySituation,
                    gChosenCardSuit,
                    gChosenCardSlot,
                    gChosenCardBeloteCall,
                    gChosenCardCandidate,
                    std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount)};
}

// The first difference, or "" when the decisions agree: the skipped
// decision's unread outlooks are zero (as in a decision that builds no
// features), every other field as predicted.
std::string Compare(const Decision& full, const Decision& skipped)
{
    if (full.records.size() != skipped.records.size()) return "candidate count";
    for (std::size_t i = 0; i < full.records.size(); ++i)
        for (int field = 0; field < kCardFieldCount; ++field) {
            const int want = IsUnreadIn(full.situation, field) ? 0 : full.records[i].field[field];
            if (skipped.records[i].field[field] != want)
                return "candidate " + std::to_string(i) + " field " + std::to_string(field) + ": " +
                       std::to_string(want) + " expected, " + std::to_string(skipped.records[i].field[field]);
        }
    if (full.suit != skipped.suit || full.slot != skipped.slot || full.candidate != skipped.candidate) return "card";
    if (full.beloteCall != skipped.beloteCall) return "belote call";
    if (full.explanations != skipped.explanations) return "explanations";
    return "";
}

TEST(UnreadOutlooks, OtherSituationsChooseAsWithEveryOutlookPredicted)
{
    std::mt19937 rng(20271228u);
    int variantsSeen[4] = {}, unreadDecisions = 0, differingOutlooks = 0;
    for (int deal = 0; deal < 120; ++deal) {
        const Play play = deal % 3 == 0 ? Play::Melds : deal % 3 == 1 ? Play::Computer : Play::Random;
        SetUpDeal(rng, play);
        ++variantsSeen[gRuleBeloteType.current & 3];
        for (int card = 0; card < 32; ++card) {
            if (play == Play::Melds) DeclareSomeMelds(rng);
            const Decision full = Decide(false);
            const bool featuresBuilt = gLegalCardCount > 1;
            const Decision skipped = Decide(true);
            ASSERT_EQ(Compare(full, skipped), "")
                << "deal " << deal << " variant " << gRuleBeloteType.current << " step " << gPlayPosition;
            if (featuresBuilt && full.situation != kSituationLead) {
                ++unreadDecisions;
                for (const CandidateCard& record : full.records)
                    for (int field = 0; field < kCardFieldCount; ++field)
                        differingOutlooks += IsUnreadIn(full.situation, field) && record.field[field] != 0;
            }
            const std::uint32_t flags =
                skipped.beloteCall == 1 ? kFlagBelote : skipped.beloteCall == 2 ? kFlagRebelote : 0;
            if (play == Play::Random || !PlayCard(skipped.suit, skipped.slot, flags)) PlayRandomLegalCard(rng);
            if (play == Play::Melds) ResolveMelds();
        }
    }
    RestoreDefaults();
    for (int v = 0; v < 4; ++v) EXPECT_GT(variantsSeen[v], 0) << "variant " << v;
    EXPECT_GT(unreadDecisions, 1000);
    // The comparison means something only where the full prediction wrote them.
    EXPECT_GT(differingOutlooks, 1000);
}

// The rule lists' scripts that name a public outlook field: the lead lists',
// and the follow list the outlook with ruffs alone, so no list reads the zeros
// left in its situation.
TEST(UnreadOutlooks, OnlyTheListsOfTheirSituationsReadThePublicOutlooks)
{
    namespace fs = std::filesystem;
    std::set<std::pair<std::string, int>> readers;
    const std::regex fieldReference(R"(\bf(\d+))");
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVIN_DATA_DIR) / "rules" / "card")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        const std::string name = entry.path().filename().string();
        for (std::sregex_iterator it(script.begin(), script.end(), fieldReference), end; it != end; ++it) {
            const int outlook = PublicOutlookOf(std::stoi((*it)[1].str()));
            if (outlook >= 0 && name != "lead_plain.txt" && name != "lead_trump.txt") readers.insert({name, outlook});
        }
    }
    const std::set<std::pair<std::string, int>> expected{{"follow.txt", kCardFieldOutlookPublic}};
    EXPECT_EQ(readers, expected);
    for (const auto& [name, outlook] : readers)
        EXPECT_FALSE(IsUnreadIn(kSituationFollowSuit, outlook)) << name << " reads field " << outlook;
}

}  // namespace
