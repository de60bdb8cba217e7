// Meld button states.
#include "engine/meld_buttons.h"

#include "engine/accessibility.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/rule_predicates.h"

MeldButton gMeldButtons[7];

void SetMeldButton(int index, int pressed)
{
    if (index < 0 || index >= kMeldButtonCount) return;
    gMeldButtons[index].pressed = pressed ? 1 : 0;
    if (pressed && IsDoubleMeld(index)) gMeldButtons[index - 1].pressed = 1;
    if (!pressed && HasDoubleMeldButton(index)) gMeldButtons[index + 1].pressed = 0;
}

void ReleaseAllMeldButtons()
{
    for (MeldButton& b : gMeldButtons) b.pressed = 0;
}

void ResetMeldButtons()
{
    for (int i = 0; i < kMeldButtonCount; ++i) {
        gMeldButtons[i].type = i;
        gMeldButtons[i].pressed = 0;
        gMeldButtons[i].proposed = 0;
    }
}

void CycleMeldButtonsByKey(int key)
{
    static const int kSingleOfKey[5] = {-1, kMeldTierce, kMeldCinquante, kMeldCent, kMeldCarre};
    if (key == 0) {
        ReleaseAllMeldButtons();
        return;
    }
    if (key < 1 || key > 4) return;
    const int single = kSingleOfKey[key];
    if (!HasDoubleMeldButton(single)) {
        SetMeldButton(single, !gMeldButtons[single].pressed);
        return;
    }
    if (gMeldButtons[single + 1].pressed) SetMeldButton(single, 0);
    else if (!gMeldButtons[single].pressed) SetMeldButton(single, 1);
    else SetMeldButton(single + 1, 1);
}

int AreMeldButtonsActive()
{
    return gCardPlayPhase && gPlayPosition >= 0 && gPlayPosition < 4 && AreMeldsAllowed() &&
                   CanUserPlayForPlayer(gCurrentPlayer) && !AreAutoMeldSelectionsProtected()
               ? 1
               : 0;
}

void OnMeldKey(int key)
{
    if (AreMeldButtonsActive()) CycleMeldButtonsByKey(key);
}
