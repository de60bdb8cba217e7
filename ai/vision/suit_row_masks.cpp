/*
 * Rebuilds a suit's row masks when the inline lookup finds their stamp stale, and keeps them for
 * the decision.
 */
#include "ai/vision/suit_row_masks.h"

#include "ai/vision/kept_table_pages.h"

KeptSuitRowMasks gKeptSuitRowMasks[kViewCount][3][4];
namespace {
const KeptTablePages kKeptSuitRowMaskPages(gKeptSuitRowMasks);
}  // namespace

const SuitRowMasks& MakeKeptSuitRowMasks(int view, int keptLevel, int suit)
{
    KeptSuitRowMasks& entry = gKeptSuitRowMasks[view][keptLevel][suit];
    entry.masks = MakeSuitRowMasks(GetVisionRow(view, keptLevel, suit));
    // Without this stamp the lookup would keep coming back here to rebuild.
    entry.generation = gDecisionMemoGeneration;
    return entry.masks;
}
