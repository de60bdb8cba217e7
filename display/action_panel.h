// The action panel (big buttons of the next action).
#pragma once

int IsActionPanelShown();
void RedrawActionPanel();
void RefreshActionPanel();
void OnActionPanelScanTick();
void FocusBigButton(int id);
