// The action panel (big buttons of the next action).
#pragma once

int IsActionPanelShown();
// An arrow key while the panel shows moves its selection.
void OnActionPanelArrowKey(int id);
void RedrawActionPanel();
void RefreshActionPanel();
void OnActionPanelScanTick();
void FocusBigButton(int id);
