/*
 * Answers yes-or-no questions about one earlier play step, joining the meanings of the rule's step
 * with what the chosen view allowed at that moment. The lead test takes one path with a trump suit
 * and another without, and the off-suit test also serves as a veto inside the first path. Nothing
 * is stored here, so the answers depend on the context passed in and the current globals.
 */
#include "ai/play/deduction_step_tests.h"

#include "ai/play/deduction_operations.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

namespace {

const PlayStepMeaning& M() { return RuleStepMeaning(); }

bool IsLeadSuitInMask(const PlayStepContext& c)
{
    // Without a mask the outlook decides; otherwise bit n stands for suit n, so mask 5 accepts
    // suits 0 and 2.
    const int mask = M().LeadSuitMask;
    if (mask == kNone || mask == 0) return M().PlayOutlook == 0;
    return (mask & (1 << c.suit)) != 0;
}

// The tests read nothing they change: those of the record and the history
// come first, the walks of the vision last.
bool PassesSuitContractLeadTest(const PlayStepContext& c)
{
    if (!IsLeadSuitInMask(c)) return false;
    if (c.step == 5 && c.team != gTakerTeam && c.suit == c.firstSuit) return false;
    if (c.partnerTrumpsLater || (M().OppTrumpLength != 0 && c.player == gTakerPartner)) return false;
    if (DidNextPlayerRuff(c) || IsOffSuitWinThreat(c)) return false;
    return !WereAllRangeCardsWithPlayerAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot, 9);
}

}  // namespace

PlayStepContext WithView(const PlayStepContext& c, int view)
{
    // Fields other than the view are copied as they stand, not worked out again.
    PlayStepContext other = c;
    other.view = view;
    return other;
}

bool IsOffSuitWinThreat(const PlayStepContext& c)
{
    // The common view passes at once, without the trump query.
    return M().OffSuitWin == 1 && (c.view == kViewCommon || CouldTeamHaveHeldTrump(c, c.nextPlayer));
}

bool PassesLeadTest(const PlayStepContext& c)
{
    if (HasTrumpSuit()) return PassesSuitContractLeadTest(c);
    return M().MasterClass != kNone && M().MasterClass < 20 && c.player != gTaker &&
           (M().PlayOutlook == 1 || M().PlayOutlook == 2);
}

bool IsThirdHandPlay(const PlayStepContext& c)
{
    if (c.trickPosition != 2 && c.trickPosition != 3) return false;
    if (M().PlayOutlook != 0 || M().RuffRisk >= 15 || M().TrumpControlThen == 0) return false;
    if (c.relation != 1 || c.suit != c.masterSuit || c.slot < c.masterSlot || OutAbove(c) < 2) return false;
    return CountHigherLaterInTrick(c.step, gPlayPosition, c.suit, c.slot) < 2;
}
