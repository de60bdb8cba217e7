// Fields that the rule lists of some situations alone read, or none, are
// made only where they are read: the public outlooks (the trick in the view
// the other players share) all at the lead and the one with ruffs when
// following, the outlook with the partner's play left out never when
// following, the winner lists never at the lead and the fields over them
// neither there nor when trumping is forced, whether the third hand's card
// holds and the opponents' most due beyond the trick only when following,
// the next player's ruff threat only at the lead, and five of the next
// seats' counts never. A decision leaves the others at zero, and makes the
// same choice, explanations, possible winners and every other field as with
// every field made, at every step of random deals of every variant and rule
// mix; and no rule script names a field where it is left at zero.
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

bool IsNoPartnerOutlookField(int field)
{
    return field >= kCardFieldOutlookNoPartner && field < kCardFieldOutlookNoPartner + 3;
}

bool IsWinnerField(int field)
{
    for (int first : {kCardFieldOtherWinnersVoidInSuit, kCardFieldOtherWinnersOnlyHoldSuit,
                      kCardFieldOtherHoldersHarmless})
        if (field >= first && field < first + 3) return true;
    return false;
}

bool IsFieldOf(int field, int first) { return field >= first && field < first + 3; }

// The fields a decision of the situation leaves unread, at zero.
bool IsUnreadIn(int situation, int field)
{
    for (int never : {kCardFieldNextMinPlus, kCardFieldNextMaxPlus, kCardFieldNextPartnerMinPlus,
                      kCardFieldNextMaxDue, kCardFieldNextPartnerMaxDue})
        if (IsFieldOf(field, never)) return true;
    for (int followOnly : {kCardFieldThirdHandHolds, kCardFieldOppMaxDue})
        if (IsFieldOf(field, followOnly)) return situation != kSituationFollowSuit;
    if (IsFieldOf(field, kCardFieldNextRuffThreat)) return situation != kSituationLead;
    if (IsNoPartnerOutlookField(field)) return situation == kSituationFollowSuit;
    if (IsWinnerField(field)) return situation == kSituationLead || situation == kSituationForcedTrump;
    const int outlook = PublicOutlookOf(field);
    if (outlook < 0 || situation == kSituationLead) return false;
    if (situation != kSituationFollowSuit) return true;
    return outlook == kCardFieldOutlookPublicPlain || outlook == kCardFieldOutlookPublicPlainWinner;
}

// The seats that could still win the trick, which the features after the
// outlooks read.
std::vector<unsigned char> CopyWinnerTables()
{
    std::vector<unsigned char> bytes;
    const auto append = [&](const auto& table) {
        const auto* first = reinterpret_cast<const unsigned char*>(&table);
        bytes.insert(bytes.end(), first, first + sizeof table);
    };
    append(gWinnerCount);
    append(gWinnerPlayers);
    append(gWinnerSuits);
    append(gWinnerIsPlayer);
    append(gWinnerIsTeam);
    append(gOnlyTeamCanWin);
    append(gOnlyTeamWinner);
    return bytes;
}

struct Decision {
    CardDecision card;
    std::vector<unsigned char> winners;
};

Decision Decide(bool skipped)
{
    gUnreadFieldsSkipped = skipped;
    Decision d{DecideCard(), CopyWinnerTables()};
    gUnreadFieldsSkipped = true;
    return d;
}

// The first difference, or "" when the decisions agree: the skipped
// decision's unread outlooks are zero (as in a decision that builds no
// features), every other field as predicted.
std::string Compare(const Decision& full, const Decision& skipped)
{
    const std::string difference =
        FirstDecisionDifference(full.card, skipped.card, [](const CardDecision& first, int field, int value) {
            return IsUnreadIn(first.situation, field) ? 0 : value;
        });
    if (!difference.empty()) return difference;
    if (full.winners != skipped.winners) return "possible winners";
    return "";
}

TEST(UnreadFields, DecisionsChooseAsWithEveryFieldMade)
{
    std::mt19937 rng(20271228u);
    int variantsSeen[4] = {}, unreadDecisions = 0, differingOutlooks = 0;
    PlayDealsThrough(rng, 120, {Play::Melds, Play::Computer, Play::Random}, variantsSeen, [&](int deal, Play) {
        const Decision full = Decide(false);
        const bool featuresBuilt = gLegalCardCount > 1;
        const Decision skipped = Decide(true);
        EXPECT_EQ(Compare(full, skipped), "")
            << "deal " << deal << " variant " << gRuleBeloteType.current << " step " << gPlayPosition;
        if (featuresBuilt && full.card.situation != kSituationLead) {
            ++unreadDecisions;
            for (const CandidateCard& record : full.card.records)
                for (int field = 0; field < kCardFieldCount; ++field)
                    differingOutlooks += IsUnreadIn(full.card.situation, field) && record.field[field] != 0;
        }
        return skipped.card.Card();
    });
    for (int v = 0; v < 4; ++v) EXPECT_GT(variantsSeen[v], 0) << "variant " << v;
    EXPECT_GT(unreadDecisions, 1000);
    // The comparison means something only where the full prediction wrote them.
    EXPECT_GT(differingOutlooks, 1000);
}

// The situations whose lists run the scripts of a rule file: the lead lists
// at the lead, the follow list when following, the discard and signal lists in
// a free choice, the ruff list there and when trumping is forced; any other
// file (the Belote call, the feature scripts) in every situation.
std::vector<int> SituationsOfRuleFile(const std::string& name)
{
    if (name == "lead_plain.txt" || name == "lead_trump.txt") return {kSituationLead};
    if (name == "follow.txt") return {kSituationFollowSuit};
    if (name == "discard.txt" || name == "discard_signals.txt") return {kSituationFreeChoice};
    if (name == "ruff.txt") return {kSituationForcedTrump, kSituationFreeChoice};
    return {kSituationLead, kSituationFollowSuit, kSituationFreeChoice, kSituationForcedTrump};
}

// No script names a field that a situation running it leaves at zero; and
// some do name each kind of skipped field, so the reading below finds them.
TEST(UnreadFields, NoScriptReadsAFieldItsSituationsLeaveAtZero)
{
    namespace fs = std::filesystem;
    const std::regex fieldReference(R"(\bf(\d+))");
    bool publicRead = false, noPartnerRead = false, winnersRead = false, thirdHandRead = false;
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVIN_DATA_DIR) / "rules" / "card")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        const std::string name = entry.path().filename().string();
        for (std::sregex_iterator it(script.begin(), script.end(), fieldReference), end; it != end; ++it) {
            const int field = std::stoi((*it)[1].str());
            publicRead = publicRead || IsPublicOutlookField(field);
            noPartnerRead = noPartnerRead || IsNoPartnerOutlookField(field);
            winnersRead = winnersRead || IsWinnerField(field);
            thirdHandRead = thirdHandRead || IsFieldOf(field, kCardFieldThirdHandHolds);
            for (int situation : SituationsOfRuleFile(name))
                EXPECT_FALSE(IsUnreadIn(situation, field)) << name << " reads field " << field << " in situation "
                                                           << situation;
        }
    }
    EXPECT_TRUE(publicRead && noPartnerRead && winnersRead && thirdHandRead);
}

}  // namespace
