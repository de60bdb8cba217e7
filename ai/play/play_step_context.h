// The situation of one play step as the reading of played cards and the
// deductions from the play see it: who played what, where in the trick, what
// the trick looked like before the card, all from the history; and a few
// counts taken at that moment from the vision of the context's view and level
// as it stands (cards played after the step still count as held then).
#pragma once

#include <cstdint>

struct PlayStepContext {
    int view;
    int level;
    int step;
    int suit;
    int slot;
    int player;
    int partner;
    int team;
    int otherTeam;
    int nextPlayer;
    int nextPartner;
    int firstSuit;           // suit of the deal's first card, 25 at step 0
    int trickPosition;       // 1 leads .. 4
    int cardsInHand;         // before the card: 8 - step / 5
    int coinchee;            // 0 or 1
    int discardConvention;   // 0 none, 1 direct, 2 indirect, 3 modern, 4 direct simple
    int highContract;        // a contract value code of 19 or more (25, none, never is)
    int takerLedOnlyPlain;   // the taker led at least once, never in trumps
    int promisedAcesLeft;    // coinchée: aces promised by his bids not yet shown in plain suits
    int ledSuit;             // the trick before the card
    int masterSuit;
    int masterSlot;
    int masterPlayer;
    int forcedFloor;         // lowest slot the rules made him beat, 0 none
    int relation;            // 0 lead, 1 follows, 2 discard, 3 ruff
    int trickComplete;       // the four cards of the step's trick have been played
    int trickWinner;         // the winner of the step's trick once complete, else 4
    int partnerTrumpsLater;  // his partner trumped later in the trick
    int lowPlayedAfter[4];   // by seat: cards of slots 0-7 of the suit he played after the step
    int trumpsPlayedAfter;   // trumps he played after the step
    int partnerNinePlayedAfter;
};

// ---- The counts the vision gives, as it stands ----
// Cards of the suit above the card still out at the step (common view, 100%).
int OutAbove(const PlayStepContext& c);
// By seat: cards of slots 0-7 of the suit he could hold then (those he may
// hold now, capped by his count, and those he played after the step).
int PossibleLowCount(const PlayStepContext& c, int seat);
// The partner is known to hold the Nine of trumps (common view), or played it
// after the step.
int PartnerHasTrumpNine(const PlayStepContext& c);
// Trumps known in his hand then, at least his minimum.
int KnownTrumps(const PlayStepContext& c);

extern PlayStepContext gPlayStepContext;

// Sets gPlayStepContext for a card step of the history (a closing step, or a
// step not played yet, leaves it as it is and answers false).
bool SetPlayStepContext(int step, int view, int level);
// The same during a rebuild: what the history gives is taken once per replay
// of the history. Sets c.
bool SetReplayedStepContext(int step, int view, int level, PlayStepContext& c);
// The same facts in place, for the rebuild's walks of the deduction rules:
// they set its view and level and read it as the step's context until the
// next replay. Null for a step that holds no card.
PlayStepContext* GetReplayedStepContext(int step);
// Changes whenever the facts GetReplayedStepContext gives for the step, but
// the view, the level and the counts of the cards played after it, are taken
// anew or may have changed; while it stands they are the same.
std::uint64_t GetReplayedStepFactsSerial(int step);
// The counter the serials are taken from, as it stands.
std::uint64_t GetReplayedStepFactsSerialCounter();
// Whether the facts of every card step up to lastStep, for the replay as it
// stands, are those that stood when the counter was at serial: all were
// taken by then and none was taken anew or may have changed since.
bool HaveStepFactsStoodSince(std::uint64_t serial, int lastStep);
// The same by a scan of every step's serial, for the tests.
bool HaveStepFactsStoodSincePlainly(std::uint64_t serial, int lastStep);

// The card leads, ruffs, or beats the master of the master suit.
int DoesCardTakeTrickLead();
