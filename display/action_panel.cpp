#include "display/action_panel.h"

int IsActionPanelShown() { return 0; }
void OnActionPanelArrowKey(int) {}
void RedrawActionPanel() {}
void RefreshActionPanel() {}
void OnActionPanelScanTick() {}
