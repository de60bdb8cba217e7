// At a step where nothing reads the computer players' views (a trick's end, a
// computer seat's only legal card without belote) the engine leaves their
// rebuild to a later reader. Whole games of every variant and of random rule
// mixes, played through the commands and delays, are played again with the
// views rebuilt at every step: after every message both plays hold the same
// deal, moves, choices, explanations, card readings and signal records, the
// same views wherever the step rebuilt them, and a reader completing the
// views at any moment gets the ones rebuilt at once. Each play runs in a
// process forked from the same one, so that all three start alike.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/bidding/user_move_warnings.h"
#include "ai/play/candidate_card.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/random_play_support.h"
#include "tests/engine/game_driver.h"

namespace {

using vision_fixture::VisionOutcome;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kGamesPerRun = 1;
#else
constexpr int kGamesPerRun = 3;
#endif

// What the play shows after a message, besides the views.
struct PlayState {
    int phase[3];
    int positions[2];
    int currentPlayer;
    int dealer;
    int deal[4][10];
    int chosen[3];
    ChosenCard chosenCard;
    PlayStep history[kPlayStepCount];
    int explanationCount;
    int explanations[kExplanationCapacity];
    // What the last card decision weighed, read from the views.
    int candidateCount;
    CandidateCard candidates[kMaxCandidates];
    // What the check of South's last move found.
    int warning[5];
    bool stepViewsUnread;
};

struct Snapshot {
    PlayState play;
    VisionOutcome vision;
};

PlayState TakePlayState()
{
    PlayState s;
    std::memset(&s, 0, sizeof s);
    s.phase[0] = gBiddingPhase;
    s.phase[1] = gCardPlayPhase;
    s.phase[2] = gDealInProgress;
    s.positions[0] = gBidPosition;
    s.positions[1] = gPlayPosition;
    s.currentPlayer = gCurrentPlayer;
    s.dealer = gDealer;
    std::memcpy(s.deal, gTrueDeal, sizeof s.deal);
    s.chosen[0] = gChosenCardSuit;
    s.chosen[1] = gChosenCardSlot;
    s.chosen[2] = gChosenCardBeloteCall;
    s.chosenCard = gChosenCard;
    std::memcpy(s.history, gPlayHistory, sizeof s.history);
    s.explanationCount = gExplanationCount;
    std::memcpy(s.explanations, gExplanationIds, sizeof s.explanations);
    s.candidateCount = gCandidateCount;
    std::memcpy(s.candidates, gCandidateCards, sizeof s.candidates);
    const int warning[5] = {gWarningCode, gWarningLevel, gWarningTitle, gWarningDetail, gWarningSuit};
    std::memcpy(s.warning, warning, sizeof s.warning);
    // Asked of the shortcut even in the play that rebuilds at every step.
    const bool allowed = gUnreadViewsLeftToReaders;
    gUnreadViewsLeftToReaders = true;
    s.stepViewsUnread = AreStepViewsUnread();
    gUnreadViewsLeftToReaders = allowed;
    return s;
}

std::string Where(std::size_t message, const PlayState& s)
{
    const char* phase = s.phase[0] ? "bidding" : s.phase[1] ? "card play" : s.phase[2] ? "dealing" : "between deals";
    return "message " + std::to_string(message) + " (" + phase + ", bid " + std::to_string(s.positions[0]) +
           ", card step " + std::to_string(s.positions[1]) + ")";
}

enum class Play { kRebuiltAtEveryStep, kUnreadLeft, kReaderEverywhere };

struct Recorder {
    Play play;
    std::vector<Snapshot> taken;
    long onlyCardPoints = 0;  // messages after which a seat's only card waits unread
};

void Observe(void* context)
{
    Recorder& r = *static_cast<Recorder*>(context);
    if (r.play == Play::kReaderEverywhere) CompletePendingVision();
    r.taken.push_back({TakePlayState(), vision_fixture::TakeVisionOutcome()});
    const PlayState& now = r.taken.back().play;
    if (now.stepViewsUnread && now.positions[1] % 5 != 4) ++r.onlyCardPoints;
}

void RandomRules(std::mt19937& g, int variant)
{
    ResetRuleOptionsToDefaults();
    for (int i = 0; i < kRuleOptionCount; ++i)
        if (kRuleOptionTable[i].kind == kRuleOptionBool) SetRuleOptionValue(i, kRuleCopyCurrent, static_cast<int>(g() & 1));
    gRuleBeloteType.current = variant;
    if (g() % 4 != 0) gRuleMeldsAllowed.current = gRuleBeloteAllowed.current = 1;
    gRuleForcedTakeLast.current = 1;
    gRuleGameType.current = 1;
    gRuleDealsPerGame.current = 1 + static_cast<int>(g() % 2);
    gRuleContinueIfDispute.current = 0;
    gRuleWinOnPointsTotal.current = 1;
}

struct RunSetUp {
    std::uint32_t seed;
    bool veryFast;
    bool southByUser;
};

struct PlayResult {
    bool played = false;
    std::vector<Snapshot> taken;
    long onlyCardPoints = 0;
};

void PlayGames(const RunSetUp& setUp, Recorder& r, std::string& failure)
{
    gUnreadViewsLeftToReaders = r.play != Play::kRebuiltAtEveryStep;
    game_driver::Options o;
    o.moves = game_driver::MoveSource::kFallbackChoosers;
    o.seed = setUp.seed;
    o.veryFast = setUp.veryFast;
    o.southByUser = setUp.southByUser;
    o.windowShown = false;
    game_driver::Driver driver(o);
    if (!driver.PlayGames(kGamesPerRun, Observe, &r)) failure = driver.failure();
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Plays the games in a child process, which sends back what it saw.
PlayResult PlayInChild(const RunSetUp& setUp, Play play)
{
    PlayResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Recorder r{play, {}, 0};
        std::string failure;
        PlayGames(setUp, r, failure);
        const std::size_t count = failure.empty() ? r.taken.size() : 0;
        const bool sent = WriteAll(fds[1], &count, sizeof count) && WriteAll(fds[1], &r.onlyCardPoints, sizeof r.onlyCardPoints) &&
                          WriteAll(fds[1], r.taken.data(), count * sizeof(Snapshot));
        _exit(sent && failure.empty() ? 0 : 1);
    }
    close(fds[1]);
    std::size_t count = 0;
    if (child > 0 && ReadAll(fds[0], &count, sizeof count) && ReadAll(fds[0], &result.onlyCardPoints, sizeof result.onlyCardPoints)) {
        result.taken.resize(count);
        result.played = count > 0 && ReadAll(fds[0], result.taken.data(), count * sizeof(Snapshot));
    }
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    result.played = result.played && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::string FirstDifference(Play play, const std::vector<Snapshot>& plain, const std::vector<Snapshot>& other)
{
    const std::size_t n = std::min(plain.size(), other.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Snapshot &ref = plain[i], &now = other[i];
        if (std::memcmp(&now.play, &ref.play, sizeof now.play) != 0)
            return "deal, moves, choices, what they weighed, explanations or warnings differ at " + Where(i, ref.play);
        // The card readings are kept from step to step. Unread views, with the
        // signal records their rebuild writes, stay as an earlier step left
        // them until a reader comes: those of a trick's end stay so once the
        // deal is over, and an auction's rebuilds leave the signal records of
        // the last card play as they are.
        // The records of the steps still to come are a former deal's.
        const bool rebuiltInPlay = ref.play.phase[1] && !ref.play.stepViewsUnread;
        VisionOutcome compared = now.vision;
        const int firstUnwritten = play != Play::kReaderEverywhere && !rebuiltInPlay ? 0 : ref.play.positions[1];
        for (int step = std::max(firstUnwritten, 0); step < kPlayStepCount; ++step)
            compared.signals[step] = ref.vision.signals[step];
        std::string difference = vision_fixture::FirstReadingDifference(compared, ref.vision);
        if (difference.empty() && (play == Play::kReaderEverywhere || rebuiltInPlay || ref.play.phase[0]))
            difference = vision_fixture::FirstCellDifference(compared, ref.vision);
        if (!difference.empty()) return difference + " at " + Where(i, ref.play);
    }
    if (plain.size() != other.size()) return "another count of messages";
    return {};
}

TEST(UnreadViews, LeftToTheirReadersTheyEqualTheRebuildAtEveryStep)
{
    std::mt19937 rules(46);
    long onlyCardPoints = 0;
    for (int run = 0; run < 8; ++run) {
        const int variant = run % 4;
        RandomRules(rules, variant);
        // South is the computer's at very fast speed in most runs; else his
        // card is checked once played, or he is the user.
        const RunSetUp setUp{4600u + static_cast<std::uint32_t>(run), run % 3 != 2, run == 5};
        const std::string where = "run " + std::to_string(run) + ", variant " + std::to_string(variant);
        const PlayResult plain = PlayInChild(setUp, Play::kRebuiltAtEveryStep);
        ASSERT_TRUE(plain.played) << where;
        for (const Play play : {Play::kUnreadLeft, Play::kReaderEverywhere}) {
            const PlayResult shortcut = PlayInChild(setUp, play);
            const std::string how = play == Play::kUnreadLeft ? ", views left unread" : ", a reader everywhere";
            ASSERT_TRUE(shortcut.played) << where << how;
            const std::string difference = FirstDifference(play, plain.taken, shortcut.taken);
            ASSERT_TRUE(difference.empty()) << difference << " in " << where << how;
        }
        onlyCardPoints += plain.onlyCardPoints;
    }
    ResetRuleOptionsToDefaults();
    // Besides the trick ends, the runs meet many only cards left unread.
    EXPECT_GT(onlyCardPoints, 100);
}

}  // namespace
