#include "ai/vision/card_standing.h"

#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"

int IsTopCardSureWithTeam(int view, int level, int p, int suit)
{
    const int top = GetNthHighestInPlaySlot(view, level, suit, 1);
    if (top < 0) return 0;
    return IsSureWithTeam(GetVisionRow(view, level, suit), top, p);
}
