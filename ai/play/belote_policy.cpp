#include "ai/play/belote_policy.h"

#include "ai/play/card_choice.h"
#include "engine/belote.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

int gBeloteWithholdReason;

namespace {

// With the Belote announced by the King, the King of the pair goes first.
void PlayKingFirstWhenBeloteByKing()
{
    if (!gRuleBeloteByKing.current || gChosenCardSlot != kQueen || gChosenCardBeloteCall != kBeloteFirst) return;
    gChosenCardCandidate += 1;
    gChosenCardSlot = kKing;
}

}  // namespace

// The reasons to withhold the announcement and the trump-length signal read
// the candidate features; until those exist the announcement is always made.
void DecideBeloteAndSignal()
{
    const int status = GetBeloteStatusOfCard(gCurrentPlayer, gChosenCardSuit, gChosenCardSlot);
    gOnlyLegalCardIsBelote = status > 0 && gLegalCardCount == 1 ? 1 : 0;
    gChosenCardBeloteCall = status;
    gBeloteWithholdReason = 0;
    PlayKingFirstWhenBeloteByKing();
}
