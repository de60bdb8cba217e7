// Thousands of random games over the four variants and random rule options,
// every seat playing random legal moves through the commands and delays,
// with the invariants of the deal checked after every message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "engine/meld_comparison.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "platform/system/instance_link.h"
#include "shell/single_instance.h"
#include "tests/engine/game_driver.h"

namespace {

struct SoakState {
    int failures = 0;
    long meldChecks = 0;     // end-of-deal observations with a meld that counts
    long beloteChecks = 0;   // ... with a Rebelote
    int lastDealsPlayed = -1;
    int totalsBefore[2] = {0, 0};
    std::string firstFailure;
};

void Fail(SoakState& s, const std::string& what)
{
    if (s.failures++ == 0) s.firstFailure = what;
}

// 32 cards, each in one place; the hand counts agree with the deal.
void CheckCards(SoakState& s)
{
    int cells = 0;
    int inHands[4] = {};
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot) {
            const int v = gTrueDeal[suit][slot];
            if (v == kNone) continue;
            ++cells;
            if (v >= 0 && v <= 3) ++inHands[v];
            else if (v < 10 || v > 13) Fail(s, "bad cell");
        }
    if (!gDealInProgress && !gReviewMode) return;
    if (gCardPlayPhase && cells != 32) Fail(s, "cards lost in the play");
    for (int p = 0; p < 4; ++p)
        if (inHands[p] != gHandSize[p]) Fail(s, "hand count");
}

void CheckDealEnd(SoakState& s)
{
    if (!gReviewMode || gDealInProgress || gTaker == kAllPassed || gPlayPosition < kPlayStepCount) return;
    const int trump = gTrump;
    if (trump < 0 || trump > 5) return Fail(s, "no trump at the end");
    if (gCardPointsWon[0] + gCardPointsWon[1] != kCardPointsTotalByTrump[trump]) Fail(s, "card points");
    const int bonus = gLastTrickBonus[0] + gLastTrickBonus[1];
    if (gContractValue == kNone && bonus != 10 && bonus != 100) Fail(s, "last trick bonus");
    if (gTricksWon[0] + gTricksWon[1] != 8) Fail(s, "tricks");
    if (gDealResult == kDealNotScored) Fail(s, "deal not scored");
    for (int step = 0; step < kPlayStepCount; ++step)
        if (step % 5 != 4 && gTrueDeal[gPlayHistory[step].suit][gPlayHistory[step].slot] != gPlayHistory[step].player + 10)
            Fail(s, "play history against the deal");
    if (AreGameTotalsCounted() && IsDealCountedInGame())
        for (int t = 0; t < 2; ++t)
            if (gGameTotals[t] != gGameTotalsBefore[t] + gDealScores[t] + gLitigeWon[t]) Fail(s, "game totals");
    if (gScoreSheetCount > 0) {
        const ScoreSheetEntry& e = gScoreSheet[gScoreSheetCount - 1];
        if (e.dealScores[0] != gDealScores[0] || e.dealScores[1] != gDealScores[1]) Fail(s, "score sheet");
    }
}

// The cards of a meld, by suit and rank.
std::vector<std::pair<int, int>> MeldCards(const MeldRecord& r)
{
    std::vector<std::pair<int, int>> cards;
    if (IsSequenceMeld(r.type)) {
        for (int i = 0; i < GetSequenceLength(r.type); ++i) cards.push_back({r.suit, kSequenceOrder[r.topIndex - i]});
    } else {
        for (int suit = 0; suit < 4; ++suit) cards.push_back({suit, GetMeldCardRank(r.type, r.topIndex, gTrump)});
    }
    return cards;
}

// Melds and belote at the end of a played deal: what counts was really held
// by its player, only the leading team scores melds, and every Rebelote
// completes a pair announced with Belote by the same player.
void CheckMeldsAndBelote(SoakState& s)
{
    if (!gReviewMode || gDealInProgress || gTaker == kAllPassed || gPlayPosition < kPlayStepCount) return;
    int expected[2] = {0, 0};
    for (int pos = 0; pos < 4; ++pos)
        for (int k = 0; k < 3; ++k) {
            const MeldRecord& r = gMeldRecords[pos][k];
            if (r.type == kNone) continue;
            if (!AreMeldsAllowed()) return Fail(s, "a meld without melds allowed");
            if (!AreMeldRecordsValid(pos, gPlayHistory[pos].player)) return Fail(s, "meld record invalid");
            for (const auto& [suit, rank] : MeldCards(r))
                if (rank < 0 || GetCardHolder(suit, rank) != r.player + 10) return Fail(s, "meld card not held");
            if (!gMeldStatus[pos][k].counts) continue;
            if ((r.player & 1) != gMeldLeaderTeam) return Fail(s, "a meld of the trailing team counts");
            ++s.meldChecks;
            expected[r.player & 1] += GetMeldValue(r.type, r.topIndex, gTrump);
        }
    if (gMeldLeaderTeam == 0 || gMeldLeaderTeam == 1) {
        const int lead = FindBestMeld(4, gMeldLeaderTeam), other = FindBestMeld(4, gMeldLeaderTeam ^ 1);
        if (lead < 0) return Fail(s, "leading team without meld");
        if (other >= 0) {
            const MeldRecord& a = gMeldRecords[lead][0];
            const MeldRecord& b = gMeldRecords[other][0];
            const int ta = GetSingleMeldType(a.type), tb = GetSingleMeldType(b.type);
            if (ta < tb || (ta == tb && a.topIndex < b.topIndex)) Fail(s, "a lower meld leads");
        }
    }
    for (int step = 0; step < kPlayStepCount; ++step) {
        const PlayStep& p = gPlayHistory[step];
        if (step % 5 == 4 || !(p.flags & kFlagRebelote)) continue;
        expected[p.player & 1] += 20;
        ++s.beloteChecks;
        if (gTrump != p.suit && gTrump != kAllTrump) return Fail(s, "rebelote outside trumps");
        bool announced = false;
        for (int before = 0; before < step; ++before) {
            const PlayStep& q = gPlayHistory[before];
            if (before % 5 != 4 && q.player == p.player && q.suit == p.suit && q.slot == (p.slot == kQueen ? kKing : kQueen) &&
                (q.flags & kFlagBelote))
                announced = true;
        }
        if (!announced) return Fail(s, "rebelote without belote");
    }
    for (int t = 0; t < 2; ++t)
        if (gMeldPointsBeforeCapot[t] != expected[t]) return Fail(s, "meld points");
}

void Observe(void* context)
{
    SoakState& s = *static_cast<SoakState*>(context);
    CheckCards(s);
    CheckDealEnd(s);
    CheckMeldsAndBelote(s);
    if (gStatusTextId >= 30120 && gStatusTextId <= 30129) Fail(s, "a legal card was refused: " + std::to_string(gStatusTextId));
}

void RandomRules(std::mt19937& g, int variant)
{
    ResetRuleOptionsToDefaults();
    for (int i = 0; i < kRuleOptionCount; ++i)
        if (kRuleOptionTable[i].kind == kRuleOptionBool) SetRuleOptionValue(i, kRuleCopyCurrent, static_cast<int>(g() & 1));
    gRuleBeloteType.current = variant;
    // Melds and belote are on in most batches, with the other options random.
    if (g() % 5 != 0) gRuleMeldsAllowed.current = gRuleBeloteAllowed.current = 1;
    // Short games keep the run bounded: mostly one or two deals, else a low target.
    gRuleGameType.current = g() % 4 != 0 ? 1 : 0;
    gRuleRounding.current = static_cast<int>(g() % 4);
    gRuleDealsPerGame.current = 1 + static_cast<int>(g() % 2);
    const int target = 150 + static_cast<int>(g() % 3) * 75;
    gRuleTargetClassic.current = gRuleTargetTournament.current = target;
    gRuleTargetModern.current = gRuleTargetCoinche.current = target * 2;
    gRuleBidCapotBonus.current = static_cast<int>(g() % 3) * 50;
    // Without a points winner the game may go on; keep it ending.
    gRuleContinueIfDispute.current = 0;
    gRuleWinOnPointsTotal.current = 1;
}

// QUORVIN_SOAK_SEED plays other games than the default run (seed 0);
// QUORVIN_SOAK_BATCHES changes the number of batches of ten games.
TEST(Soak, TwoThousandRandomGamesKeepTheInvariants)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build checks memory on a tenth of the games; the normal build plays them all.
    constexpr int kDefaultBatches = 20;
#else
    constexpr int kDefaultBatches = 200;
#endif
    const int batches = game_driver::NumberFromEnvironment("QUORVIN_SOAK_BATCHES", kDefaultBatches);
    const auto seed = static_cast<unsigned>(game_driver::NumberFromEnvironment("QUORVIN_SOAK_SEED", 0));
    constexpr int kGamesPerBatch = 10;
    std::mt19937 rules(2026u + seed);
    SoakState state;
    int games = 0;
    for (int batch = 0; batch < batches; ++batch) {
        const int variant = batch % 4;
        RandomRules(rules, variant);
        game_driver::Options o;
        o.seed = 1000u + 100003u * seed + static_cast<unsigned>(batch);
        o.southByUser = batch % 3 == 0;
        game_driver::Driver driver(o);
        ASSERT_TRUE(driver.PlayGames(kGamesPerBatch, Observe, &state)) << driver.failure() << " in batch " << batch;
        games += driver.stats().games;
        ASSERT_EQ(state.failures, 0) << state.firstFailure << " in batch " << batch;
    }
    EXPECT_GE(games, batches * kGamesPerBatch);
    if (batches >= kDefaultBatches) {
        EXPECT_GT(state.meldChecks, 0);
        EXPECT_GT(state.beloteChecks, 0);
    }
}

TEST(Soak, FallbackChoosersFinishGames)
{
    ResetRuleOptionsToDefaults();
    gRuleForcedTakeLast.current = 1;  // the first-row chooser passes whenever it may
    gRuleTargetClassic.current = 300;
    for (int variant = 0; variant < 4; ++variant) {
        gRuleBeloteType.current = variant;
        game_driver::Options o;
        o.moves = game_driver::MoveSource::kFallbackChoosers;
        o.seed = 77;
        game_driver::Driver driver(o);
        SoakState state;
        ASSERT_TRUE(driver.PlayGames(2, Observe, &state)) << driver.failure();
        EXPECT_EQ(state.failures, 0) << state.firstFailure;
    }
}

}  // namespace

namespace {

TEST(Soak, NormalSpeedGamesWaitForEveryDelay)
{
    std::mt19937 rules(7);
    SoakState state;
    for (int variant = 0; variant < 4; ++variant) {
        RandomRules(rules, variant);
        game_driver::Options o;
        o.seed = 500u + static_cast<unsigned>(variant);
        o.veryFast = false;  // packets, bids, cards and tricks each wait for their delay
        o.delayTenths = 2;
        o.southByUser = true;
        game_driver::Driver driver(o);
        ASSERT_TRUE(driver.PlayGames(10, Observe, &state)) << driver.failure();
        ASSERT_EQ(state.failures, 0) << state.firstFailure;
        // Every card step waits 200 ms, four ticks of 50 ms.
        const game_driver::Stats& st = driver.stats();
        EXPECT_GE(st.ticks, 4L * 28 * (st.deals - st.voidDeals));
        if (variant == kCoinchee) EXPECT_GT(st.warnings, 0) << "South's random coinchée bids are warned";
    }
}

}  // namespace

namespace {

// Every question the other instance is asked leaves a byte in this pipe.
int gQuestionPipe = -1;

LRESULT AnswerAGameIsRunning(HWND, UINT, WPARAM, LPARAM)
{
    const char asked = 'q';
    if (write(gQuestionPipe, &asked, 1) != 1) _exit(4);
    return 1;
}

// Another instance of the program, in the runtime folder the environment
// names, in the middle of a game: it says yes to every question, so a
// program that finds it refuses to start a game.
class PlayingInstance {
public:
    PlayingInstance()
    {
        int ends[2];
        if (pipe(ends) != 0) return;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            gQuestionPipe = ends[1];
            SetInstanceRequestHandler(AnswerAGameIsRunning);
            if (!StartInstanceLink(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5000)), kWindowClassName)) _exit(3);
            const char ready = 'r';
            if (write(ends[1], &ready, 1) != 1) _exit(4);
            // Gone with the test, or after a minute whatever happens.
            for (int i = 0; i < 60000 && getppid() == parent; ++i) {
                ServeInstanceRequests();
                usleep(1000);
            }
            _exit(0);
        }
        close(ends[1]);
        pipe_ = ends[0];
        char ready = 0;
        started_ = pid_ > 0 && read(pipe_, &ready, 1) == 1 && ready == 'r';
        fcntl(pipe_, F_SETFL, O_NONBLOCK);
    }
    ~PlayingInstance()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (pipe_ >= 0) close(pipe_);
    }
    PlayingInstance(const PlayingInstance&) = delete;
    PlayingInstance& operator=(const PlayingInstance&) = delete;

    bool started() const { return started_; }
    // The questions it answered so far.
    int Questions()
    {
        char buffer[64];
        ssize_t n;
        while ((n = read(pipe_, buffer, sizeof buffer)) > 0) questions_ += static_cast<int>(n);
        return questions_;
    }

private:
    pid_t pid_ = -1;
    int pipe_ = -1;
    bool started_ = false;
    int questions_ = 0;
};

// A folder standing for the user's runtime folder, named by the environment
// while the object lives.
class UserRuntimeFolder {
public:
    UserRuntimeFolder()
    {
        if (const char* before = getenv("XDG_RUNTIME_DIR")) before_ = before;
        char pattern[] = "/tmp/qvn-user-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path_ = pattern;
        Name();
    }
    ~UserRuntimeFolder()
    {
        if (before_) setenv("XDG_RUNTIME_DIR", before_->c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    UserRuntimeFolder(const UserRuntimeFolder&) = delete;
    UserRuntimeFolder& operator=(const UserRuntimeFolder&) = delete;
    // Points the environment at the folder again.
    void Name() const { setenv("XDG_RUNTIME_DIR", path_.c_str(), 1); }
    bool made() const { return !path_.empty(); }

private:
    std::optional<std::string> before_;
    std::string path_;
};

TEST(Soak, AGameInAnotherInstanceOfTheMachineStopsNoDrivenGame)
{
    UserRuntimeFolder user;
    ASSERT_TRUE(user.made());
    PlayingInstance other;
    ASSERT_TRUE(other.started());
    ResetRuleOptionsToDefaults();
    gRuleTargetClassic.current = 300;
    game_driver::Options o;
    o.seed = 31;
    {
        // The driver plays in a folder of its own and never meets the other instance.
        game_driver::Driver driver(o);
        ASSERT_TRUE(driver.PlayGames(3)) << driver.failure();
        EXPECT_EQ(driver.stats().games, 3);
        EXPECT_EQ(other.Questions(), 0);
    }
    {
        // Looking where the user's instances are, the start of a game is
        // refused with a message box: the play fails at once and says so.
        game_driver::Driver driver(o);
        user.Name();
        EXPECT_FALSE(driver.PlayGames(1));
        EXPECT_THAT(driver.failure(), ::testing::HasSubstr("last message text 30524"));
        EXPECT_GT(other.Questions(), 0);
    }
}

TEST(Soak, AStalledPlayFailsNamingTheGameVariantSeedAndStep)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = kModerne;
    game_driver::Options o;
    o.seed = 12;
    o.maxStepsPerGame = 20;  // far too few for a game
    game_driver::Driver driver(o);
    EXPECT_FALSE(driver.PlayGames(1));
    EXPECT_TRUE(driver.stats().stalled);
    EXPECT_THAT(driver.failure(), ::testing::HasSubstr("no end within 20 steps in game 1 (variant " +
                                                       std::to_string(kModerne) + ", seed 12, step 21;"));
    // A driver that failed plays no more.
    EXPECT_FALSE(driver.PlayGames(1));
}

TEST(Soak, ADialogDuringThePlayIsClosedAndFailsThePlay)
{
    ResetRuleOptionsToDefaults();
    InterruptGame();
    // A new game over a prepared one asks first whether to leave it.
    gPreparedGame = 1;
    game_driver::Options o;
    game_driver::Driver driver(o);
    EXPECT_FALSE(driver.PlayGames(1));
    EXPECT_THAT(driver.failure(), ::testing::HasSubstr("a dialog opened"));
    EXPECT_THAT(driver.failure(), ::testing::HasSubstr("last message text 30412"));
    EXPECT_EQ(PlatformModalDepth(), 0);
    gPreparedGame = 0;
}

}  // namespace
