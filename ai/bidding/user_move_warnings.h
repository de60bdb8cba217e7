// The checks of the user's own coinchée moves against the conventions: when
// South's bid or lead differs from what the computer would have chosen for
// him, the move is graded (a warning code with its gravity, title and
// detail), the warning dialog may let him take it back, and the deal keeps
// the bid or card he made despite a warning. Also the gravity of each code,
// whether a gravity is shown, and the colour that stands for each gravity.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// WarningLevel
constexpr int kWarningNone = 0, kWarningWeak = 1, kWarningStrong = 2, kWarningCritical = 3;

// The warning found by the last check (cleared before each check).
extern int gWarningCode;
extern int gWarningLevel;
extern int gWarningTitle;      // 0-4
extern int gWarningDetail;     // 0-10
extern int gWarningSuit;       // the suit named by the detail, 25 none
extern std::uint8_t gWarningAboutPartner;   // the dialog shows the partner's bid
extern int gWarningRequestBid; // index of the partner's bid that asked for the lead, -1 none

extern int gWarnedBidCode;       // the bid a warning was shown for in this turn, 25 none
extern int gWarnedBidLevel;      // that bid's value code, 25 none
extern int gWarnedBidGravity;    // its WarningLevel
extern int gWarnedBidIndex;      // auction index of a bid made despite a warning, -1 none
// The card played despite a warning: its play step (-1 none), suit and slot (25 none), gravity.
extern int gWarnedCardStep;
extern int gWarnedCardSuit;
extern int gWarnedCardSlot;
extern int gWarnedCardGravity;
extern std::uint8_t gReturnedFromWarning;   // the user went back after a warning
// The header of the open deal file or prepared game allows warnings.
extern std::uint8_t gHeaderAllowWarnings;

// Text ids of the titles (1-4) and details (1-10); 0 none.
int GetWarningTitleText(int title, int level);
int GetWarningDetailText(int detail);

int GetWarningLevelOfCode(int code);
// Whether warnings of that gravity are shown: never for none; always in a
// prepared game whose file allows them; else the user's setting.
bool IsWarningLevelEnabled(int level);
// The shared brush and pen of a gravity: red for critical, yellow for strong, cyan otherwise.
HBRUSH GetWarningLevelBrush(int level);
HPEN GetWarningLevelPen(int level);

void ClearWarningState();
// Right after the engine records a bid or a card: checks South's move and,
// when its warning is shown and the user chooses to change it, takes it back.
void CheckUserMoveWarning();
// The checks alone, on the bid at gBidPosition and the card at gPlayPosition;
// they leave the warning globals.
void CheckHumanBid();
void CheckHumanCard();

// A new deal starts with no warned bid or card.
void ResetDealWarnings();
// The engine's clearing of the turn's records as a bid or card turn starts.
void ForgetWarnedBidOfTurn();
void ForgetWarnedCardOfTurn();

// gBidPosition set for a check or the warning dialog, given back however the
// scope is left.
class BidPositionOverride {
public:
    explicit BidPositionOverride(int position);
    ~BidPositionOverride();
    BidPositionOverride(const BidPositionOverride&) = delete;
    BidPositionOverride& operator=(const BidPositionOverride&) = delete;

private:
    int saved_;
};
