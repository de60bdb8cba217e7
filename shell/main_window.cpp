#include "shell/main_window.h"

#include <bitset>

HWND gMainWindow = nullptr;
HINSTANCE gInstance = nullptr;
bool gDropDownOpen = false;
bool gCaptionBarShown = false;
bool gHelpMode = false;
int gTouchContactCount = 0;
int gStatusTextId = 0;

namespace {
// Command ids stay below 16384 (menus, accelerators, buttons, internal steps).
constexpr int kCommandIdLimit = 16384;
std::bitset<kCommandIdLimit> gDisabledCommands;
std::bitset<kCommandIdLimit> gCheckedCommands;
bool InRange(int id) { return id >= 0 && id < kCommandIdLimit; }
}  // namespace

void EnableCommand(int id, bool enabled)
{
    if (InRange(id)) gDisabledCommands[id] = !enabled;
}

void CheckCommand(int id, bool checked)
{
    if (InRange(id)) gCheckedCommands[id] = checked;
}

void CheckCommandRadio(int checkedId, int firstId, int lastId)
{
    for (int id = firstId; id <= lastId; ++id) CheckCommand(id, id == checkedId);
}

int IsCommandEnabled(int id) { return InRange(id) && !gDisabledCommands[id] ? 1 : 0; }
int IsCommandChecked(int id) { return InRange(id) && gCheckedCommands[id] ? 1 : 0; }

void SetStatusMessage(int textId, int beep, bool force)
{
    (void)beep;
    (void)force;
    gStatusTextId = textId;
}

// Instances are not asked yet: no other instance plays.
int IsGamePlayedInOtherInstance() { return 0; }
