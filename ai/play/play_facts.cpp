/*
 * Counts possible led-suit cards below the master, giving 0 at once when trump was led or the
 * master is slot 0.
 */
#include "ai/play/play_facts.h"

#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"

int CanNextPlayerUnderplayMaster()
{
    if (gMasterSlot <= 0 || gMasterSlot > 9 || !IsLedSuitPlain()) return 0;
    return CountCardsPlayerCanHold(kViewOwn, 0, gNextPlayer, gLedSuit, 0, gMasterSlot - 1) > 0 ? 1 : 0;
}
