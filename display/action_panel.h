// The action panel (big buttons of the next action).
#pragma once

int IsActionPanelShown();
// An arrow key while the panel shows moves its selection; true when it took the key.
bool OnActionPanelArrowKey(int id);
// Posts the command of the selected item; true when the panel took the validation.
bool ActivateActionPanelItem();
void RedrawActionPanel();
void RefreshActionPanel();
void OnActionPanelScanTick();
void FocusBigButton(int id);
