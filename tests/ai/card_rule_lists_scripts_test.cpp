// Every script of the belote, follow, discard and signal lists, run over
// random candidate tables: it selects only legal rows, each once, and records
// only card explanation ids.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

#include "ai/play/candidate_card.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_catalog.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/deal_model.h"

namespace {

// Builds a table of at least one row with random fields. Legality, suit and slot are written after
// the general loop, so they replace whatever it drew for them.
void FillRandomTable(std::mt19937& rng)
{
    std::memset(gCandidateCards, 0, sizeof gCandidateCards);
    gCandidateCount = 1 + static_cast<int>(rng() % kMaxCandidates);
    for (int row = 0; row < gCandidateCount; ++row) {
        int* field = gCandidateCards[row].field;
        for (int f = 3; f < kCardFieldCount; ++f) field[f] = static_cast<int>(rng() % 4);
        // About three rows in four are legal. A table can have no legal row at all, and then a
        // script must select nothing.
        field[kCardFieldLegal] = rng() % 4 != 0 ? 1 : 0;
        // Neighbouring rows share a suit: rows 0 and 1 get suit 0, rows 4 and 5 get suit 2.
        field[kCardFieldCardSuit] = row / 2;
        field[kCardFieldCardSlot] = static_cast<int>(rng() % 10);
    }
}

TEST(CardRuleListScripts, EveryScriptSelectsOnlyLegalRowsAndCardTexts)
{
    const std::set<std::string> files = {"card/belote.txt", "card/follow.txt", "card/discard.txt",
                                         "card/discard_signals.txt"};
    // The fixed seed repeats the same tables on every run, so a failure can be reproduced.
    std::mt19937 rng(25);
    gBiddingPhase = 0;
    int scripts = 0, selections = 0;
    for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
        const RuleScriptInfo& info = kRuleScriptCatalog[i];
        if (!files.count(info.file)) continue;
        ++scripts;
        for (int run = 0; run < 200; ++run) {
            FillRandomTable(rng);
            RunCardRuleScript(info.script, static_cast<int>(rng() % 3));
            ASSERT_LE(gRuleSelCount, gCandidateCount) << info.name;
            std::set<int> rows;
            for (int k = 0; k < gRuleSelCount; ++k) {
                const int row = gRuleSelRows[k];
                // Asserted rather than expected, because the row indexes the candidate table on
                // the next line.
                ASSERT_TRUE(row >= 0 && row < gCandidateCount) << info.name;
                EXPECT_EQ(gCandidateCards[row].field[kCardFieldLegal], 1) << info.name;
                // The insertion reports false when this run has already selected the row.
                EXPECT_TRUE(rows.insert(row).second) << info.name;
            }
            if (gRuleSelCount > 0) ++selections;
            for (int k = 0; k < gRuleSelIdCount; ++k)
                EXPECT_TRUE(gRuleSelIds[k] >= 20500 && gRuleSelIds[k] <= 20743) << info.name << " " << gRuleSelIds[k];
        }
    }
    // 2 belote, 49 follow, 38 discard and 10 signal scripts.
    EXPECT_EQ(scripts, 99);
    // Without a single selection the row checks above would pass without testing anything.
    EXPECT_GT(selections, 0);
}

}  // namespace
