/*
 * Grades how firmly a team controls the trumps and publishes the grades for the player to move.
 * BuildTrumpControl runs AssessTrumpControl four times; it tries the proofs of full control first
 * and the weaker signs after them. The draw and taker tests read gSureTrickTrickRounds right after
 * a trick count, so another count must not slip in between. The trump-keeping and ruff features
 * read the stored grades, so these must be built before them.
 */
#include "ai/play/trump_control_features.h"

#include <algorithm>

#include "ai/play/candidate_card.h"
#include "ai/play/card_features.h"
#include "ai/play/situation_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

int gTrumpControlSelf;
int gTrumpControlOpponent;
int gTrumpControlCommon;
int gTrumpControlCommon100;

namespace {

int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }

// Walking down from the best trump in play, the cards surely with the seat's
// team, until the first that is not.
int CountTopTrumpsSeenWithTeam(int level, int seat, int ignoreShownCards)
{
    const int* row = gVisionTable[kViewCommon][level][gTrump];
    // Only the player's own sequence cards to be shown count, for his team.
    const bool playersTeam = (seat & 1) == (gCurrentPlayer & 1);
    int count = 0;
    // Slots out of play are skipped, so played cards do not break the run; the first live card
    // that fails the test ends it.
    for (int k = 9; k >= 0; --k) {
        if (!IsCardInPlay(row, k)) continue;
        const bool shown = !ignoreShownCards && playersTeam && gOwnSequenceCardShown[gTrump][k];
        if (!IsSureWithTeam(row, k, seat) && !shown) break;
        ++count;
    }
    return count;
}

}  // namespace

int CanDrawTrumps(int view, int level, int seat, int probability)
{
    const int t = gTrump;
    int c = CountSureTricksInSuit(view, level, seat, t, probability);
    const int e = gSureTrickTrickRounds;
    if (c + e == 0) return 0;
    if (gSureTrickGoingOn) return 1;
    const int longest = std::max(MinCount(view, level, seat, t), MinCount(view, level, seat ^ 2, t));
    // Length beyond three cards adds to the tricks, capped by the most either partner can hold: 2
    // sure tricks and a length of 5 give min(2 + 5 - 3, 5) = 4 when that maximum is 5.
    if (probability && longest > 3)
        c = std::min(c + longest - 3, std::max(MaxCount(view, level, seat, t), MaxCount(view, level, seat ^ 2, t)));
    return NeitherHoldsMoreThan(view, level, seat ^ 1, t, c, probability, e > 0 ? 1 : 0);
}

int TakerTeamCoversTrumps(int view, int seat)
{
    if (!IsValidPlayer(gTaker) || (seat & 1) != gTakerTeam) return 0;
    const int t = gTrump;
    const int sure = CountSureTricksInSuit(view, kLevel70, gTaker, t, 1);
    if (sure < 2 && HasLedBeforeTrumps(gPlayPosition, gTaker)) return 0;
    int k = CountPossibleTricksInSuit(view, kLevel70, gTaker, t, 1);
    // The round in progress counts as one more, so 2 possible tricks then cover up to 3 opposing
    // trumps.
    if (gSureTrickTrickRounds != 0) ++k;
    return TeamHoldsMoreThan(view, kLevel70, seat ^ 1, t, k, 0, 0) ? 0 : 1;
}

int HandCoversTrumps(int view, int level, int seat, int handCount)
{
    const int t = gTrump;
    const int m = GetTeamMaxSuitCount(view, level, seat ^ 1, t);
    if (m >= 5 && !IsTopCardSureWithTeam(view, level, seat, t)) return 0;
    if (m < 2 && handCount > 2) return 1;
    if (CountPossibleTricksInSuit(view, level, seat ^ 1, t, 0) > 1) return 0;
    // The comparison is strict: equal lengths do not cover.
    return GetProbableTeamLongestMax(view, level, seat ^ 1, t, 1) < GetProbableTeamLongest(view, level, seat, t, 1) ? 1
                                                                                                                     : 0;
}

int AssessTrumpControl(int view, int level, int seat, int handCount, int ignoreShownCards)
{
    // This test comes first because gTrump indexes the count arrays below.
    if (gTrump < 0 || gTrump > 3) return 2;
    const int t = gTrump;
    if (MaxCount(view, level, seat ^ 1, t) == 0 && MaxCount(view, level, seat ^ 3, t) == 0) return 2;
    if (CanDrawTrumps(view, level, seat, 0)) return 2;
    // The run is counted in the common view, so it may not decide a grade for the player's own
    // view.
    if (view == kViewCommon && CountTopTrumpsSeenWithTeam(level, seat, ignoreShownCards) >= 2) return 2;
    if (CanDrawTrumps(view, level, seat, 1) || TakerTeamCoversTrumps(view, seat) ||
        HandCoversTrumps(view, level, seat, handCount))
        return 1;
    return 0;
}

void BuildTrumpControl()
{
    const int p = gCurrentPlayer, h = gHandCount;
    gTrumpControlSelf = AssessTrumpControl(kViewOwn, kLevel90, p, h, 0);
    // The opponents are graded with the player's own hand count.
    gTrumpControlOpponent = AssessTrumpControl(kViewOwn, kLevel90, p ^ 1, h, 0);
    gTrumpControlCommon = AssessTrumpControl(kViewCommon, kLevel90, p, h, 0);
    gTrumpControlCommon100 = AssessTrumpControl(kViewCommon, kLevel100, p, h, 0);
    SetFieldInAllCandidates(kCardFieldTrumpControlSelf, gTrumpControlSelf);
    SetFieldInAllCandidates(kCardFieldTrumpControlOpponent, gTrumpControlOpponent);
}
