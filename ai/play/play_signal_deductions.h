// What partners tell each other by the cards they give away: the signals of
// discards under the four conventions, of follows under the partner's master
// card and of the order of the belote cards, and the tests the small-card
// reading needs from them. Each works on the step set in the context, with its
// meaning loaded.
#pragma once

#include "ai/play/play_step_context.h"

// The discard convention that applies to the step's player: the rule option,
// or direct simple for a player whose partner may be heading for a capot.
int GetEffectiveDiscardConvention(const PlayStepContext& c);

// A discard of a plain suit made on a trick his side expects to win, while he
// still controls the trumps and his partner cannot reach him otherwise; strict
// when the top card of the suit may also be his without being known to be.
bool IsSignalDiscard(const PlayStepContext& c, bool strict);

// The card of a suit a discard speaks of: its top card, or the one below
// when the partner is known to hold (or has played) the top.
int ChooseSignalledSlot(const PlayStepContext& c, int suit);

// He may hold the signalled card of the suit as the denial of a signal sees
// it (a card played later by another player counts as one he may have held).
bool CanDenySignalledCard(const PlayStepContext& c, int suit, int slot);

// The step's discard read as a signal under the direct conventions, when his
// signal count leaves room for one; the count is raised whenever it is read.
bool ReadsDirectDiscardSignal(const PlayStepContext& c);
// The step's card read as a follow signal under the partner's master card.
bool ReadsFollowSignal(const PlayStepContext& c);

// The highest card of the suit above the slot still out at the step (in play,
// or played after it), -1 none.
int GetHighestOutCardAbove(const PlayStepContext& c, int suit, int slot);
// The first card of the suit below the slot and from floor up still out at the
// step, -1 none.
int GetNextOutCardBelow(const PlayStepContext& c, int suit, int slot, int floor);
