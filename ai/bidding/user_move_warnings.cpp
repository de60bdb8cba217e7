/*
 * Runs South's latest bid or card through the convention checks, decides whether the warning is
 * shown, and takes the move back when the user asks. CheckUserMoveWarning clears the warning
 * globals, then checks with the position global moved back by one, because the engine has already
 * stepped past the move. A warning found must pass the gravity settings and the memory of the move
 * warned in this turn before the dialog opens. The warning globals last for one check, while the
 * warned-move globals outlive it, to recognise a repeated move and to mark the deal.
 */
#include "ai/bidding/user_move_warnings.h"

#include "dialogs/warning_dialog.h"
#include "engine/bid_history.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/rule_predicates.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "shell/gdi_resources.h"

int gWarningCode = 0;
int gWarningLevel = kWarningNone;
int gWarningTitle = 0;
int gWarningDetail = 0;
int gWarningSuit = kNone;
std::uint8_t gWarningAboutPartner = 0;
int gWarningRequestBid = -1;

int gWarnedBidCode = 25;
int gWarnedBidLevel = 25;
int gWarnedBidGravity = kWarningNone;
int gWarnedBidIndex = -1;
int gWarnedCardStep = -1;
int gWarnedCardSuit = 25;
int gWarnedCardSlot = 25;
int gWarnedCardGravity = 0;
std::uint8_t gReturnedFromWarning = 0;
std::uint8_t gHeaderAllowWarnings = 0;

namespace {

// Indexed by title number, with 0 meaning none. Title 3 has a second text for weak warnings,
// chosen in GetWarningTitleText.
constexpr int kTitleTexts[5] = {0, 33050, 33053, 33054, 33058};
constexpr int kTitleWeakMismatch = 33055;
constexpr int kDetailTexts[11] = {0, 33300, 33301, 33102, 33302, 33303, 33304, 33305, 33306, 33307, 33308};

// Sets gPlayPosition for the card check, given back however the scope is left.
class PlayPositionOverride {
public:
    explicit PlayPositionOverride(int position) : saved_(gPlayPosition) { gPlayPosition = position; }
    ~PlayPositionOverride() { gPlayPosition = saved_; }
    PlayPositionOverride(const PlayPositionOverride&) = delete;
    PlayPositionOverride& operator=(const PlayPositionOverride&) = delete;

private:
    int saved_;
};

// Outside review, South's moves are checked at all but very fast play. In review an open deal file
// decides through its header, and otherwise the check runs only if South is not played by the
// computer.
bool ShouldCheckUserMove()
{
    if (gCurrentPlayer != kSouth || IsVeryFastPlay()) return false;
    if (!gReviewMode) return true;
    if (gDealFileMode) return gHeaderAllowWarnings != 0;
    return !IsComputerPlayer(kSouth);
}

bool IsShownDespiteSettings() { return gDealFileMode && gHeaderAllowWarnings; }

// One warning per turn: once a move was warned, only the same move warns again.
bool ShouldShowUserBidWarning(const BidRecord& bid)
{
    if (!IsWarningLevelEnabled(gWarningLevel) && !IsShownDespiteSettings()) return false;
    const bool sameBid = bid.code == gWarnedBidCode && bid.value == gWarnedBidLevel;
    // After a warned 100, a change to 110 passes without a second dialog, while 100 again is
    // warned again. In deal file mode this memory blocks nothing.
    if (!gDealFileMode && gWarnedBidCode != kNone && !sameBid) return false;
    // Stored only once the warning is sure to be shown, so one hidden by the settings does not use
    // up the turn's single warning.
    gWarnedBidCode = bid.code;
    gWarnedBidLevel = bid.value;
    gWarnedBidGravity = gWarningLevel;
    return true;
}

bool ShouldShowUserCardWarning(const PlayStep& card)
{
    if (!IsWarningLevelEnabled(gWarningLevel) && !IsShownDespiteSettings()) return false;
    const bool sameCard = card.suit == gWarnedCardSuit && card.slot == gWarnedCardSlot;
    // The suit alone tells whether a card was warned in this turn, so suit and slot must be set
    // and cleared together.
    if (!gDealFileMode && gWarnedCardSuit != kNone && !sameCard) return false;
    gWarnedCardSuit = card.suit;
    gWarnedCardSlot = card.slot;
    gWarnedCardGravity = gWarningLevel;
    return true;
}

// The user chose to change his move: the game pauses and goes back to his turn.
void TakeBackWarnedMove()
{
    // Set before the commands go out: when the turn starts again, the Forget functions see the
    // flag and keep the warned move for comparison.
    gReturnedFromWarning = 1;
    SendMainCommand(kCommandTogglePause);
    SendMainCommand(ID_BACK);
}

void CheckBidWarning()
{
    // The bid was recorded and the position advanced, so the user's bid is one back. The range
    // test covers a call before any bid.
    const int userBid = gBidPosition - 1;
    if (userBid < 0 || userBid >= kBidRecordCount) return;
    {
        // The inner scope gives gBidPosition back as soon as the check ends. The dialog gets an
        // override of its own below.
        BidPositionOverride atUserBid(userBid);
        CheckHumanBid();
    }
    if (gWarningCode == 0) return;
    bool modify = false;
    if (ShouldShowUserBidWarning(gBidRecords[userBid])) {
        BidPositionOverride atUserBid(userBid);
        modify = ShowWarningDialog() == 1;
    }
    if (modify) {
        TakeBackWarnedMove();
        return;
    }
    // Reached only when the bid stands. The first index noted is kept until that bid's turn comes
    // round again, and a weak gravity leaves no mark.
    if (gWarnedBidIndex == -1 && gWarnedBidGravity != kWarningWeak) gWarnedBidIndex = userBid;
}

void CheckCardWarning()
{
    const int step = gPlayPosition - 1;
    if (step < 0 || step >= kPlayStepCount) return;
    LayoutBidHistory();
    BuildBidHistory();
    {
        PlayPositionOverride atUserCard(step);
        CheckHumanCard();
    }
    if (gWarningCode == 0) return;
    bool modify = false;
    if (ShouldShowUserCardWarning(gPlayHistory[step])) {
        // The dialog shows the partner's bid that asked for the lead.
        BidPositionOverride atRequest(gWarningRequestBid + 2);
        modify = ShowWarningDialog() == 1;
    }
    if (modify) {
        TakeBackWarnedMove();
        return;
    }
    if (gWarnedCardStep == -1 && gWarnedCardGravity != kWarningWeak) gWarnedCardStep = step;
}

}  // namespace

BidPositionOverride::BidPositionOverride(int position) : saved_(gBidPosition) { gBidPosition = position; }
BidPositionOverride::~BidPositionOverride() { gBidPosition = saved_; }

int GetWarningTitleText(int title, int level)
{
    if (title < 1 || title > 4) return 0;
    if (title == 3 && level == kWarningWeak) return kTitleWeakMismatch;
    return kTitleTexts[title];
}

int GetWarningDetailText(int detail) { return detail >= 1 && detail <= 10 ? kDetailTexts[detail] : 0; }

// Codes 1 to 3 are critical and 4 to 6 strong; anything else but 0 falls through to weak, so a new
// code above 9 would be weak too.
int GetWarningLevelOfCode(int code)
{
    if (code == 0) return kWarningNone;
    if (code >= 1 && code <= 3) return kWarningCritical;
    if (code >= 4 && code <= 6) return kWarningStrong;
    return kWarningWeak;
}

bool IsWarningLevelEnabled(int level)
{
    // Comes before the prepared-game rule, so that rule cannot enable a warning that has no
    // gravity.
    if (level == kWarningNone) return false;
    if (gPreparedGame && gHeaderAllowWarnings) return true;
    switch (level) {
    case kWarningWeak: return gShowWeakWarnings;
    case kWarningStrong: return gShowStrongWarnings;
    case kWarningCritical: return gShowCriticalWarnings;
    default: return false;
    }
}

HBRUSH GetWarningLevelBrush(int level)
{
    if (level == kWarningCritical) return gRedBrush;
    if (level == kWarningStrong) return gYellowBrush;
    return gCyanBrush;
}

HPEN GetWarningLevelPen(int level)
{
    if (level == kWarningCritical) return gRedPen;
    if (level == kWarningStrong) return gYellowPen;
    return gCyanPen;
}

void ClearWarningState()
{
    gWarningCode = 0;
    gWarningLevel = kWarningNone;
    gWarningTitle = 0;
    gWarningDetail = 0;
    gWarningSuit = kNone;
    gWarningAboutPartner = 0;
    gWarningRequestBid = -1;
}

void CheckUserMoveWarning()
{
    // Cleared before any return, so a move that is not checked cannot leave the previous warning
    // standing.
    ClearWarningState();
    // The flag lives only while South is retrying his move. It is dropped before the return below,
    // so another player's turn ends it even though nothing is checked.
    if (gCurrentPlayer != kSouth) gReturnedFromWarning = 0;
    if (!ShouldCheckUserMove()) return;
    if (gBiddingPhase) CheckBidWarning();
    else if (gCardPlayPhase) CheckCardWarning();
}

void ResetDealWarnings()
{
    gReturnedFromWarning = 0;
    gWarnedBidGravity = kWarningNone;
    gWarnedCardGravity = kWarningNone;
    gWarnedBidCode = gWarnedBidLevel = kNone;
    gWarnedCardSuit = gWarnedCardSlot = kNone;
}

// After a return from a warning the bid is kept, so that repeating it warns again and changing it
// does not. On any other turn the memory starts empty.
void ForgetWarnedBidOfTurn()
{
    if (!gReturnedFromWarning) {
        gWarnedBidCode = kNone;
        gWarnedBidLevel = kNone;
        gWarnedBidGravity = kWarningNone;
    }
    // This turn will bid anew at that index, so the old mark goes whether or not the user came
    // back from a warning.
    if (gWarnedBidIndex == gBidPosition) gWarnedBidIndex = -1;
}

void ForgetWarnedCardOfTurn()
{
    if (!gReturnedFromWarning) {
        gWarnedCardSuit = kNone;
        gWarnedCardSlot = kNone;
        gWarnedCardGravity = kWarningNone;
    }
    if (gWarnedCardStep == gPlayPosition) gWarnedCardStep = -1;
}
