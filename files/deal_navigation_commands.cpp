// Minimal bodies until the deal navigation is built.
#include "files/deal_navigation_commands.h"

void GoToPreviousDeal() {}
void GoToNextDeal() {}
void GoToFirstDeal() {}
void GoToLastDeal() {}
void GoBackTenDeals() {}
void GoForwardTenDeals() {}
