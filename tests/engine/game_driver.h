// Headless driver of whole games for tests and benchmarks: a main window
// whose procedure routes the commands to the engine and the game tick to the
// timer poll, the four seats played from outside (random legal moves from a
// seeded generator) or by the computer's choosers, every move going through
// the command ids and the soft delays like a user's or the computer's.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "ai/bidding/bid_choice.h"
#include "dialogs/advantage_dealing.h"
#include "dialogs/message_boxes.h"
#include "engine/auction.h"
#include "engine/belote.h"
#include "engine/bidding_box.h"
#include "engine/bidding_rules.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/engine_commands.h"
#include "engine/game_lifecycle.h"
#include "engine/random.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/unicode.h"
#include "platform/platform.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

namespace game_driver {

enum class MoveSource { kFallbackChoosers, kOutsideRandom };

// Chooses the card of a seat in place of the move source; false leaves the
// seat to it.
using CardPolicy = bool (*)(int player, int& suit, int& slot, void* context);

struct Options {
    MoveSource moves = MoveSource::kOutsideRandom;
    CardPolicy cardPolicy = nullptr;
    void* cardPolicyContext = nullptr;
    std::uint32_t seed = 1;
    bool southByUser = false;        // South waits for the driver's post, like a user's click
    bool veryFast = true;            // speed 2: the computer delays are not waited for
    int delayTenths = 0;             // the rhythm delays of slots 0-5
    bool announceBelote = true;      // outside moves switch belote on when they can
    // A game that needs more turns of the driver's loop (a tick, or a command
    // it posts) has stalled: the play then fails instead of running forever.
    // Games take about a hundred at full speed, a few thousand with delays.
    long maxStepsPerGame = 20000;
    // A hidden window, like a minimised one, draws nothing: the engine's and
    // the computer players' own cost, as in an unattended run.
    bool windowShown = true;
};

struct Stats {
    int games = 0;
    int deals = 0;
    int voidDeals = 0;
    int refusedCards = 0;
    int suppliedBids = 0;   // bids the driver posted at a turn that armed no computer delay
    long ticks = 0;
    int warnings = 0;                // warnings on South's moves, answered at random
    bool stalled = false;
};

// Called after every dispatched message; a test checks its invariants there.
using Observer = void (*)(void* context);

inline LRESULT DriverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        RunEngineCommand(static_cast<int>(LOWORD(wParam)));
        return 0;
    }
    if (message == WM_TIMER) {
        OnTimer(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The runtime folder where running instances of the program find each other,
// made for this process alone and removed when it ends.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder()
    {
        // Socket paths are short: the folder goes below /tmp.
        char pattern[] = "/tmp/qvn-driver-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~PrivateRuntimeFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Before it starts a game the program asks the other running instances
// whether one of them is playing, and refuses to start when one is. Driven
// games must not depend on what else runs on the machine (a program someone
// plays, a test of another build): the driver's process looks for instances
// in a folder of its own, where there are none. False when that folder cannot
// be made.
inline bool IsolateFromOtherInstances()
{
    static PrivateRuntimeFolder folder;
    return !folder.path().empty() && setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1) == 0;
}

// A whole number from the environment (a soak's seed or length), else fallback.
inline int NumberFromEnvironment(const char* name, int fallback)
{
    const char* text = getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    return *end == '\0' && value >= 0 && value <= 1000000 ? static_cast<int>(value) : fallback;
}

// Creates the main window once per process and makes it the active window.
// A test that left no main window gets the driver's window back, never a
// second one: the first would keep its timers, and two game ticks per period
// let the computer seats move before the driver's moves are supplied.
inline void EnsureMainWindow()
{
    static HWND driverWindow = nullptr;
    if (gMainWindow) return;
    if (driverWindow && IsWindow(driverWindow)) {
        gMainWindow = driverWindow;
        return;
    }
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DriverWindowProc;
    wc.lpszClassName = L"QuorvinEngineDriver";
    RegisterClassW(&wc);
    gMainWindow = driverWindow = CreateWindowExW(0, L"QuorvinEngineDriver", L"Quorvin", 0, 0, 0, 640, 480, nullptr,
                                                 nullptr, nullptr, nullptr);
    ShowWindow(gMainWindow, SW_SHOW);
    SetActiveWindow(gMainWindow);
    StartTimers();
}

// Settings of an unattended run.
inline void PrepareSettings(const Options& o)
{
    gGamePlaySpeed = o.veryFast ? 2 : 1;
    gClickToEndBidding = gClickToGatherTrick = gClickAfterMeld = false;
    gInstantDeal = o.veryFast;
    gSoundsOn = gVoicesOn = false;
    gAutoMelds = true;  // the user's seat declares the melds it holds too
    gCounterClockwise = true;  // the program's direction of play; unit tests turn it
    gComparisonMode = 0;
    gAdvantageLevel = 0;
    gAutoPlaySingleChoice = gAutoSelectSingleChoice = gAutoSelectValidChoice = false;
    gQuickEndButton = false;
    // A deal compared because South went on despite a warning starts with a
    // box that would wait for a person.
    gCompareEvenIfSystemBroken = false;
    // The session's counts of abandoned games and redeals bring an advice box
    // that would wait for a person; earlier tests leave them anywhere.
    gGamesStartedCount = gGamesAbandonedCount = 0;
    gDealsSinceRedeal = gRedealCount = 0;
    gAdvantageWindowOpen = false;
    gAdvantageTestRunning = 0;
    for (int slot = 0; slot <= kSlotComputerCard; ++slot) SetDelayTenths(slot, o.delayTenths);
}

class Driver {
public:
    explicit Driver(const Options& options) : options_(options), random_(options.seed ^ 0x9e3779b9u)
    {
        if (!IsolateFromOtherInstances()) failure_ = "no private runtime folder for the instance lookup";
        EnsureMainWindow();
        ShowWindow(gMainWindow, options.windowShown ? SW_SHOW : SW_HIDE);
        SetActiveWindow(gMainWindow);
        PrepareSettings(options);
        // Sounds an earlier test left queued would hold back the next move
        // until their seat's turn.
        ClearSoundQueue();
        // A pack is shuffled from the last one dealt: the games a seed plays
        // start from a new pack, whatever an earlier test dealt.
        SetNewPack(gLastDeck);
        gGatheredDeckValid = false;
        // The dealer turns from game to game for the whole run: like the
        // run's first game, the seed's first game draws its dealer.
        gDealer = kNoPlayer;
        SeedRandom(options.seed);
        // Whatever an earlier run left in the queue is delivered now.
        DispatchAll(nullptr, nullptr);
        // A game an earlier run left (its last deal's comparison still
        // offered, a deal under way) would make "new game" run that game's
        // next action instead: the driver starts as at start-up, no game.
        if (gGameInProgress) InterruptGame();
        ShowNextAction();
    }

    // Plays whole games until `games` have ended. False when the play stalled
    // or asked something nobody answers; failure() then says where.
    bool PlayGames(int games, Observer observer = nullptr, void* context = nullptr)
    {
        if (!failure_.empty()) return false;
        const UnexpectedDialogGuard guard(*this);
        const int target = stats_.games + games;
        long stepsThisGame = 0;
        gSouthByComputer = options_.southByUser ? 0 : 1;
        PostMainCommand(ID_NEW_GAME);
        while (stats_.games < target) {
            if (++stepsThisGame > options_.maxStepsPerGame)
                return Stall("no end within " + std::to_string(options_.maxStepsPerGame) + " steps", stepsThisGame);
            DispatchAll(observer, context);
            if (!failure_.empty()) return Stall(failure_, stepsThisGame);
            if (!gDealInProgress && gGameInProgress && gReviewMode) {
                if (!handledDealEnd_) {
                    handledDealEnd_ = true;
                    // The next deal's moves are new ones, even at the places
                    // of the last moves supplied: after a deal passed out, the
                    // same seat opens a new auction at bid 0.
                    lastSupplied_ = -1;
                    if (CountDealEnd()) stepsThisGame = 0;
                    if (stats_.games >= target) break;
                    PostMainCommand(ID_MAIN_ACTION);
                    continue;
                }
            }
            if (!gDealInProgress && !gGameInProgress) {
                PostMainCommand(ID_NEW_GAME);
                continue;
            }
            Step(observer, context);
            Tick();
            if (observer) observer(context);
        }
        return true;
    }

    // Where and why the play stopped; empty while it goes on.
    const std::string& failure() const { return failure_; }

    const Stats& stats() const { return stats_; }
    std::mt19937& random() { return random_; }

    // Delivers what is queued, nothing more.
    void Pump() { DispatchAll(nullptr, nullptr); }

private:
    // While the driver plays, a modal dialog would wait for a person: it is
    // closed at once and the play fails, naming it.
    class UnexpectedDialogGuard {
    public:
        explicit UnexpectedDialogGuard(Driver& driver)
        {
            PlatformSetDialogIdleHook([&driver](HWND dialog) { driver.CloseUnexpectedDialog(dialog); });
        }
        ~UnexpectedDialogGuard() { PlatformSetDialogIdleHook(nullptr); }
        UnexpectedDialogGuard(const UnexpectedDialogGuard&) = delete;
        UnexpectedDialogGuard& operator=(const UnexpectedDialogGuard&) = delete;
    };

    // The warning on a move of South is answered as a user would: the move
    // changed or kept at random. A changed move is South's turn again.
    bool AnswerWarning(HWND dialog)
    {
        constexpr int kWarningArea = 7500, kConfirm = 7502, kModify = 7503;
        if (!GetDlgItem(dialog, kWarningArea) || !GetDlgItem(dialog, kModify)) return false;
        ++stats_.warnings;
        const bool modify = Pick(2) == 0;
        if (modify) lastSupplied_ = -1;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(modify ? kModify : kConfirm, BN_CLICKED), 0);
        return true;
    }

    void CloseUnexpectedDialog(HWND dialog)
    {
        if (AnswerWarning(dialog)) return;
        if (failure_.empty()) {
            wchar_t title[128] = {};
            GetWindowTextW(dialog, title, 128);
            failure_ = "a dialog opened (\"" + WideToUtf8(title) + "\", last message text " +
                       std::to_string(gLastMessageBoxTextId) + ")";
        }
        EndDialog(dialog, IDCANCEL);
    }

    // Records where the play stopped: the game, variant, seed and step.
    bool Stall(const std::string& why, long step)
    {
        stats_.stalled = true;
        failure_ = why + " in game " + std::to_string(stats_.games + 1) + " (variant " +
                   std::to_string(gRuleBeloteType.current) + ", seed " + std::to_string(options_.seed) + ", step " +
                   std::to_string(step) + "; deal " + std::to_string(gDealNumber) + ", " + Phase() + ")";
        return false;
    }

    static std::string Phase()
    {
        if (gBiddingPhase) return "bid " + std::to_string(gBidPosition);
        if (gCardPlayPhase) return "card step " + std::to_string(gPlayPosition);
        if (gDealInProgress) return "dealing";
        if (gReviewMode) return "review";
        return gGameInProgress ? "between deals" : "no game";
    }

    void DispatchAll(Observer observer, void* context)
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_COMMAND && m.hwnd == nullptr) RunEngineCommand(static_cast<int>(LOWORD(m.wParam)));
            else DispatchMessageW(&m);
            if (observer) observer(context);
        }
    }

    // A deal has just ended (review): counts it; true when it ended the game.
    bool CountDealEnd()
    {
        ++stats_.deals;
        if (gTaker == kAllPassed) ++stats_.voidDeals;
        const bool gameOver = gGameOutcome != kGameGoesOn;
        if (gameOver) ++stats_.games;
        return gameOver;
    }

public:
    // Time moves on by one period of the window timers on the virtual clock;
    // their WM_TIMER messages reach the main window's procedure.
    void Tick()
    {
        ++stats_.ticks;
        HeadlessAdvanceClock(50);
    }

    // Delivers what is queued, then gives the player to act a move when the
    // engine waits for one.
    void Step(Observer observer = nullptr, void* context = nullptr)
    {
        DispatchAll(observer, context);
        SupplyMove();
        DispatchAll(observer, context);
    }

private:

    bool WaitingForBid() const { return gBiddingPhase && !IsBiddingEndReached() && gBidPosition < kBidRecordCount - 1; }
    bool WaitingForCard() const
    {
        return gCardPlayPhase && gPlayPosition < kPlayStepCount && gPlayPosition % 5 != 4 && !gMeldDisplayActive;
    }

    void SupplyMove()
    {
        if (gDealInProgress) handledDealEnd_ = false;
        // InitDeal hands South back to the user; the driver keeps its seats.
        // With instant dealing the deal's first bid turn ran inside InitDeal's
        // command: when it was South's, it was set up as the user's and is run
        // again as the computer's.
        const bool southRestored = !options_.southByUser && !gSouthByComputer;
        gSouthByComputer = options_.southByUser ? 0 : 1;
        if (southRestored && WaitingForBid() && gCurrentPlayer == kSouth && !IsDelayArmed(kSlotComputerBid) &&
            !IsBidAlreadyRecorded())
            RunBidTurn();
        if (WaitingForBid()) SupplyBid();
        else if (WaitingForCard()) SupplyCard();
    }

    int Pick(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }

    void SupplyBid()
    {
        const int key = 1000 + gBidPosition;
        if (key == lastSupplied_) return;
        if (options_.moves == MoveSource::kOutsideRandom) {
            std::vector<BidChoice> bids;
            for (int code = 0; code <= kBidRedouble; ++code) {
                if (!IsBidValid(code)) continue;
                if (IsCoinchee() && IsSuitBid(code)) {
                    for (int v = kBidValueFirst; v <= kBidValueLast; ++v)
                        if (IsBidValid(v)) bids.push_back({code, v});
                } else {
                    bids.push_back({code, kNone});
                }
            }
            if (bids.empty()) return;
            // Passing is the most common answer at a real table.
            const bool pass = IsBidValid(kBidPass) && Pick(3) != 0;
            gChosenBid = pass ? BidChoice{kBidPass, kNone} : bids[static_cast<std::size_t>(Pick(static_cast<int>(bids.size())))];
        }
        lastSupplied_ = key;
        // The engine waits for the computer's delay or, at the user's turn, for a click.
        if (!IsDelayArmed(kSlotComputerBid)) {
            ++stats_.suppliedBids;
            if (options_.moves == MoveSource::kFallbackChoosers) gChosenBid = {::gChosenBidCode, ::gChosenBidValue};
            PostMainCommand(ID_BID_CHOSEN);
        }
    }

    void SupplyCard()
    {
        const int key = 2000 + gPlayPosition * 4 + gCurrentPlayer;
        if (key == lastSupplied_) {
            // A refused card leaves the turn waiting: choose again.
            if (!IsDelayArmed(kSlotComputerCard)) lastSupplied_ = -1;
            return;
        }
        const bool computerDelay = IsDelayArmed(kSlotComputerCard) != 0;
        if (options_.moves == MoveSource::kOutsideRandom || !computerDelay) {
            std::vector<std::pair<int, int>> legal;
            for (int suit = 0; suit < 4; ++suit)
                for (int slot = 0; slot <= 9; ++slot)
                    if (gTrueDeal[suit][slot] == gCurrentPlayer && IsCardAllowed(suit, slot)) legal.push_back({suit, slot});
            if (legal.empty()) return;
            const bool first = options_.moves == MoveSource::kFallbackChoosers;
            const auto card = legal[first ? 0 : static_cast<std::size_t>(Pick(static_cast<int>(legal.size())))];
            gChosenCard.suit = card.first;
            gChosenCard.slot = card.second;
            // Belote is announced whenever the rules let the card carry it.
            const bool queenBeforeKing = gRuleBeloteByKing.current && card.second == kQueen &&
                                         GetBeloteStatusOfCard(gCurrentPlayer, card.first, card.second) == kBeloteFirst;
            gAnnounceBelote = options_.announceBelote && !queenBeforeKing ? 1 : 0;
        }
        int suit = -1, slot = -1;
        if (options_.cardPolicy && options_.cardPolicy(gCurrentPlayer, suit, slot, options_.cardPolicyContext)) {
            gChosenCard.suit = suit;
            gChosenCard.slot = slot;
            const bool queenBeforeKing = gRuleBeloteByKing.current && slot == kQueen &&
                                         GetBeloteStatusOfCard(gCurrentPlayer, suit, slot) == kBeloteFirst;
            gAnnounceBelote = options_.announceBelote && !queenBeforeKing ? 1 : 0;
        }
        lastSupplied_ = key;
        if (!computerDelay) PostMainCommand(ID_CARD_CHOSEN);
    }

    Options options_;
    Stats stats_;
    std::mt19937 random_;
    int lastSupplied_ = -1;
    bool handledDealEnd_ = false;
    std::string failure_;
};

// Games of the computer players at every seat, window hidden, from a new pack
// and a dealer drawn from the seed; false with the driver's failure.
inline bool PlayComputerGames(std::uint32_t seed, int games, Observer observer, void* context, std::string& failure)
{
    gDealer = kNoPlayer;
    SetNewPack(gLastDeck);
    Options o;
    o.moves = MoveSource::kFallbackChoosers;
    o.seed = seed;
    o.windowShown = false;
    Driver driver(o);
    if (driver.PlayGames(games, observer, context)) return true;
    failure = driver.failure();
    return false;
}

}  // namespace game_driver
