// The check of the user's coinchée lead against his partner's lead request:
// a table of hands (the candidate cards of South's hand, the computer's
// advice and the request it obeyed) with the card South led.
#include <gtest/gtest.h>

#include <vector>

#include "ai/bidding/user_move_warnings.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/lead_rules.h"
#include "ai/play/situation_features.h"
#include "ai/vision/play_replay.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

// The trump flag is given by hand and not worked out from the suit, so it must agree with
// kTrumpSuit. A count of 0 higher cards out makes the card a master, as with the Jack of trumps.
struct Card {
    int suit, slot;
    bool trump;
    int higherOut = 1, topHigherOut = 0, notBidByTeam = 0;
};

struct Case {
    const char* what;
    int request;               // the partner's request the advice obeyed
    bool takersPartner;        // South is the taker's partner
    std::vector<Card> hand;    // in suit order
    Card advised;              // one of the hand
    Card led;                  // one of the hand
    int acesPromised = 1, acesLed = 0;
    // Has no default and follows two fields that do, so each row has to write out the aces
    // promised and led before it.
    bool warned;
};

constexpr int kTrumpSuit = kHearts;
const Card kJackOfTrumps{kHearts, kTrumpJackSlot, true, 0};
const Card kNineOfTrumps{kHearts, kTrumpNineSlot, true, 1};
const Card kSmallTrump{kHearts, kSeven, true, 3};
const Card kKingOfClubs{kClubs, kKing, false};
const Card kAceOfClubs{kClubs, kAce, false};
const Card kSevenOfDiamonds{kDiamonds, kSeven, false, 1, 1, 1};

// Puts South on lead to the first trick with the given hand, and stores the advice and the card he
// led in separate globals, which the check then compares.
void SetUpHand(const Case& c)
{
    gRuleBeloteType.current = kCoinchee;
    gTrump = kTrumpSuit;
    SetPlayerToAct(kSouth);
    gTaker = c.takersPartner ? kNorth : kEast;
    gTakerPartner = GetPartner(gTaker);
    gCandidateCount = static_cast<int>(c.hand.size());
    // Marks a suit as having no card yet; the loop below relies on it to recognise the first card
    // of each suit.
    for (int& first : gSuitFirstCandidate) first = -1;
    for (int i = 0; i < gCandidateCount; ++i) {
        const Card& card = c.hand[static_cast<std::size_t>(i)];
        int* f = gCandidateCards[i].field;
        for (int k = 0; k < kCardFieldCount; ++k) f[k] = 0;
        f[kCardFieldLegal] = 1;   // any card may lead
        f[kCardFieldCardSuit] = card.suit;
        f[kCardFieldCardSlot] = card.slot;
        f[kCardFieldIsTrump] = card.trump ? 1 : 0;
        f[kCardFieldHigherOutCount] = card.higherOut;
        f[kCardFieldTopHigherOut] = card.topHigherOut;
        f[kCardFieldSuitNotBidByTeam] = card.notBidByTeam;
        // Keeps only the first row of each suit, so the hand must be sorted by suit. For the
        // six-card hand below, clubs start at row 0, diamonds at 2 and hearts at 3, while spades
        // stay at -1.
        if (gSuitFirstCandidate[card.suit] < 0) gSuitFirstCandidate[card.suit] = i;
    }
    // Only the suit and slot are taken from the advised card, and likewise from the card led.
    // Counts such as the higher cards out come from the rows of the hand.
    gChosenCardSuit = c.advised.suit;
    gChosenCardSlot = c.advised.slot;
    gFollowedLeadRequest = c.request;
    // An arbitrary bid index, which a warning must hand back in gWarningRequestBid.
    gFollowedLeadRequestBid = 2;
    gTrickPosition = 1;
    // With one ace promised and none led the King of clubs is warned; with one promised and one
    // led the request is met and the same King passes.
    gOwnAcesPromised = c.acesPromised;
    gAcesLed[kSouth] = c.acesLed;
    // The card led sits at step 0 and gPlayPosition stays on it, so the step at the current
    // position is the card being checked.
    gPlayHistory[0] = {kSouth, c.led.suit, c.led.slot, 0};
    gPlayPosition = 0;
}

TEST(UserCardChecks, ALeadIsWarnedWhenItBreaksThePartnersRequest)
{
    const std::vector<Card> hand = {kKingOfClubs, kAceOfClubs, kSevenOfDiamonds, kSmallTrump, kNineOfTrumps,
                                    kJackOfTrumps};
    // Most rows change one thing from the first, where the King of clubs is led against request 2
    // while the Jack of trumps is advised. Advising the Seven of diamonds instead, or having the
    // ace led already, silences the warning.
    const Case cases[] = {
        {"the King before the aces asked for", 2, true, hand, kJackOfTrumps, kKingOfClubs, 1, 0, true},
        {"a plain Ace obeys an ace request", 3, true, hand, kJackOfTrumps, kAceOfClubs, 1, 0, false},
        {"a master trump obeys it", 2, true, hand, kSevenOfDiamonds, kJackOfTrumps, 1, 0, false},
        {"a plain card was advised", 2, true, hand, kSevenOfDiamonds, kKingOfClubs, 1, 0, false},
        {"the promised aces were led already", 2, true, hand, kJackOfTrumps, kKingOfClubs, 1, 1, false},
        {"the advice led a trump with two above it out", 2, true, hand, Card{kHearts, kSeven, true, 2}, kKingOfClubs,
         1, 0, false},
        {"...but the Nine of trumps breaks it", 2, true, hand, Card{kHearts, kSeven, true, 2}, kNineOfTrumps, 1, 0,
         true},
        {"the taker's partner leads a trump as asked", 1, true, hand, kJackOfTrumps, kSmallTrump, 1, 0, false},
        {"the taker's partner leads a plain King instead of a trump", 1, true, hand, kJackOfTrumps, kKingOfClubs,
         1, 0, true},
        {"the taker's partner whose trump lead would not pay", 1, true,
         {kKingOfClubs, Card{kHearts, kTrumpJackSlot, true, 0, 1}}, Card{kHearts, kTrumpJackSlot, true, 0, 1},
         kKingOfClubs, 1, 0, false},
        {"the card advised", 2, true, hand, kJackOfTrumps, kJackOfTrumps, 1, 0, false},
    };
    for (const Case& c : cases) {
        SetUpHand(c);
        ClearWarningState();
        CheckHumanCard();
        EXPECT_EQ(gWarningCode, c.warned ? 3 : 0) << c.what;
        // The other fields describe a warning, so they are compared only where one is given.
        if (!c.warned) continue;
        EXPECT_EQ(gWarningLevel, kWarningCritical) << c.what;
        EXPECT_EQ(gWarningTitle, 4) << c.what;
        EXPECT_EQ(gWarningDetail, 10) << c.what;
        EXPECT_EQ(gWarningAboutPartner, 1) << c.what;
        EXPECT_EQ(gWarningRequestBid, 2) << c.what;
    }
}

// Takes the request, advice and led card of the first row of the table above and changes one
// condition at a time: first the place in the trick, then the variant.
TEST(UserCardChecks, OnlyTheLeadOfATrickInCoincheeIsChecked)
{
    const std::vector<Card> hand = {kKingOfClubs, kAceOfClubs, kJackOfTrumps};
    const Case c{"", 2, true, hand, kJackOfTrumps, kKingOfClubs, 1, 0, true};
    SetUpHand(c);
    // Must come after SetUpHand, which sets the position to 1, the lead.
    gTrickPosition = 2;
    ClearWarningState();
    CheckHumanCard();
    EXPECT_EQ(gWarningCode, 0) << "following";
    // Puts South back on lead, so that only the variant differs in the second half.
    SetUpHand(c);
    gRuleBeloteType.current = kModerne;
    ClearWarningState();
    CheckHumanCard();
    EXPECT_EQ(gWarningCode, 0) << "outside coinchée";
    // The card is handed to the rules as their parameters.
    EXPECT_EQ(gCandidateCards[0].field[kCardFieldParam200], kClubs);
    // SetUpHand zeroed the rows, so this value was written by the check just made outside
    // coinchée: the parameters are filled in even when no warning can follow.
    EXPECT_EQ(gCandidateCards[0].field[kCardFieldParam201], kKing);
    gRuleBeloteType.current = kCoinchee;
}

}  // namespace
