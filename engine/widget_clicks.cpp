/*
 * Turns a click on the small widgets around the table into a main-window command.
 * HandleWidgetClick offers the point to the rules indicator, then in tablet mode to the drop-downs
 * and the bar, then to the message bar, and stops at the first that takes it.
 */
#include "engine/widget_clicks.h"

#include "display/bitmap_helpers.h"
#include "display/table_widget_hits.h"
#include "display/tablet_bar.h"
#include "engine/command_ids.h"
#include "files/deal_file_state.h"
#include "shell/command_dispatcher.h"
#include "shell/main_window.h"

namespace {

constexpr int kIdToggleFullScreen = 690;
constexpr int kIdToggleTabletMode = 691;
constexpr int kIdEditDealTitleAtStatus = 3015;
constexpr int kIdRulePreferences = 1052;
constexpr int kIdPreviousDeal = 3200, kIdNextDeal = 3201;
constexpr int kIdBackTenDeals = 3202, kIdForwardTenDeals = 3203;

}  // namespace

bool OnRulesIndicatorClick(POINT point)
{
    if (!IsPointOnRulesIndicator(point)) return false;
    PostMainCommand(kIdRulePreferences);
    return true;
}

void PostDealNavigation(bool right, bool shift)
{
    if (shift) PostMainCommand(right ? kIdBackTenDeals : kIdForwardTenDeals);
    else PostMainCommand(right ? kIdPreviousDeal : kIdNextDeal);
}

bool OnStatusBarClick(POINT point, bool right, bool shift)
{
    switch (MessageBarPartAt(point)) {
    case MessageBarPart::None: return false;
    case MessageBarPart::Clock:
        // This command is sent, where the other parts handled here post theirs; after a touch
        // press the cursor is moved once the send has returned.
        SendMainCommand(right ? kIdToggleTabletMode : kIdToggleFullScreen);
        if (gTouchPress) MoveCursorToSouthLabel();
        return true;
    case MessageBarPart::DealPosition: PostDealNavigation(right, shift); return true;
    case MessageBarPart::Message:
        // A right click, or a click outside deal-file mode, is still taken here but starts no
        // command.
        if (gDealFileMode && !right) PostMainCommand(kIdEditDealTitleAtStatus);
        return true;
    }
    return true;
}

bool HandleWidgetClick(int x, int y, bool right, bool shift)
{
    if (OnRulesIndicatorClick(POINT{x, y})) return true;
    if (IsTabletMode()) {
        // The right button skips the drop-downs and goes straight to the bar's own test.
        if (!right && OnTabletDropDownClick(x, y)) return true;
        if (OnTabletBarClickAt(x, y, right)) return true;
    }
    return OnStatusBarClick(POINT{x, y}, right, shift);
}
