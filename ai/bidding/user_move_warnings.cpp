#include "ai/bidding/user_move_warnings.h"

#include "engine/game_lifecycle.h"
#include "files/settings_keys.h"
#include "shell/gdi_resources.h"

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

int GetWarningLevelOfCode(int code)
{
    if (code == 0) return kWarningNone;
    if (code >= 1 && code <= 3) return kWarningCritical;
    if (code >= 4 && code <= 6) return kWarningStrong;
    return kWarningWeak;
}

bool IsWarningLevelEnabled(int level)
{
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
