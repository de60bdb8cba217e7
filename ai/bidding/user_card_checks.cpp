// The check of the user's coinchée lead: when the computer's advice for him
// obeyed a lead request of his partner, a lead that breaks it is warned. It
// runs right after the card is recorded, while the candidate cards of his
// hand and the advice are still in place.
#include "ai/bidding/user_move_warnings.h"

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/lead_rules.h"
#include "ai/play/situation_features.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "rules/rule_scripts.h"

namespace {

constexpr int kRequestTrumpLead = 1;

int Field(const CandidateCard& c, int field) { return c.field[field]; }
bool IsTrumpCard(const CandidateCard& c) { return Field(c, kCardFieldIsTrump) == 1; }

// For a leader who is not the taker's partner the defender table decides alone. The taker's
// partner obeys with any trump or with the advised suit, and only other leads reach his table.
bool BreaksTrumpRequest(const PlayStep& card, const CandidateCard& user)
{
    if (gCurrentPlayer != gTakerPartner) return TestCardRuleScript(kTrumpRequestDefenderRules, kLevel90) != 0;
    if (IsTrumpCard(user) || card.suit == gChosenCardSuit) return false;
    // The table runs on the candidate rows, so the value taken from the user's card must be in all
    // of them before the test.
    SetFieldInAllCandidates(kCardFieldParam202, Field(user, kCardFieldSuitNotBidByTeam));
    return TestCardRuleScript(kTrumpRequestPartnerRules, kLevel90) != 0;
}

bool BreaksAceRequest(const PlayStep& card, const CandidateCard& user)
{
    const CandidateCard& advised = FindCandidateOfCard(gChosenCardSuit, gChosenCardSlot);
    // Advice that is neither a trump nor an ace gives no ground for blaming another lead.
    if (!IsTrumpCard(advised) && gChosenCardSlot != kAce) return false;
    const bool userNineOfTrumps = IsTrumpCard(user) && card.slot == kTrumpNineSlot;
    // If two or more higher trumps are still out against the advised one, only a lead of the nine
    // of trumps can still be warned.
    if (IsTrumpCard(advised) && Field(advised, kCardFieldHigherOutCount) >= 2 && !userNineOfTrumps) return false;
    if (!IsTrumpCard(user) && card.slot == kAce) return false;
    // A trump with nothing higher out is as good an answer as an ace.
    if (IsTrumpCard(user) && Field(user, kCardFieldHigherOutCount) == 0) return false;
    // Warns only while promised aces remain to be led: with two promised, one led still warns and
    // two led do not.
    return gAcesLed[gCurrentPlayer & 3] < gOwnAcesPromised;
}

bool BreaksLeadRequest(const PlayStep& card)
{
    const CandidateCard& user = FindCandidateOfCard(card.suit, card.slot);
    // The caller has turned away 0, so every request other than the trump one is handled as a
    // request for aces.
    if (gFollowedLeadRequest == kRequestTrumpLead) return BreaksTrumpRequest(card, user);
    return BreaksAceRequest(card, user);
}

}  // namespace

void CheckHumanCard()
{
    if (gPlayPosition < 0 || gPlayPosition >= kPlayStepCount) return;
    const PlayStep& card = gPlayHistory[gPlayPosition];
    // Written before the returns below, so the rows carry the user's card even when no warning
    // follows.
    SetFieldInAllCandidates(kCardFieldParam200, card.suit);
    SetFieldInAllCandidates(kCardFieldParam201, card.slot);
    if (!IsCoinchee()) return;
    if (card.suit == gChosenCardSuit && card.slot == gChosenCardSlot) return;
    // Only the first card of a trick is a lead, and without a followed request there is nothing to
    // break.
    if (gTrickPosition != 1 || gFollowedLeadRequest == 0) return;
    if (!BreaksLeadRequest(card)) return;
    gWarningCode = 3;
    gWarningTitle = 4;
    gWarningDetail = 10;
    gWarningAboutPartner = 1;
    gWarningRequestBid = gFollowedLeadRequestBid;
    gWarningLevel = GetWarningLevelOfCode(gWarningCode);
}
