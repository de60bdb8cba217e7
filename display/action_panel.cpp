#include "display/action_panel.h"

int IsActionPanelShown() { return 0; }
bool OnActionPanelArrowKey(int) { return false; }
bool ActivateActionPanelItem() { return false; }
void RedrawActionPanel() {}
void RefreshActionPanel() {}
void OnActionPanelScanTick() {}
