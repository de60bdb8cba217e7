// Meld comparison.
#include "engine/meld_comparison.h"

#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

namespace {

// The leader is -1 while nobody has declared, 0 or 1 for a team, and this value once equal melds
// cancel. It matches neither team, so every team test against it fails.
constexpr int kCancelledLeader = 2;
constexpr int kAnyTeam = 4;
constexpr int kEndOfTrick = 3;

// Entry 0 of a position is the one compared with other players; entries 1 and 2 share its fate.
const MeldRecord& Meld(int q) { return gMeldRecords[q][0]; }
MeldStatus& Status(int q) { return gMeldStatus[q][0]; }
bool HasMeld(int q) { return Meld(q).type != kMeldNone; }
int TypeOf(int q) { return GetSingleMeldType(Meld(q).type); }
int TopOf(int q) { return Meld(q).topIndex; }
// Partners share the low bit: players 0 and 2 form team 0, players 1 and 3 team 1.
int TeamOf(int q) { return Meld(q).player & 1; }
bool SettleAtOnce() { return gRuleSettleMeldsAtOnce.current != 0; }
bool EqualCancel() { return gRuleEqualSequencesCancel.current != 0; }

void MarkCompared(int q, int at)
{
    Status(q).compared = 1;
    Status(q).comparedAt = at;
}

void Withhold(int q)
{
    for (MeldStatus& s : gMeldStatus[q]) s.withheld = 1;
}

// A withheld meld was never told, so it is not marked as beaten.
void BeatPosition(int q)
{
    for (MeldStatus& s : gMeldStatus[q])
        if (!s.withheld) s.beaten = 1;
}

// The first meld was told before losing, so it is beaten; the further ones need not be told at all
// and are withheld.
void BeatDeclaration(int q)
{
    if (!Status(q).withheld) Status(q).beaten = 1;
    for (int k = 1; k < 3; ++k)
        if (gMeldRecords[q][k].type != kMeldNone) gMeldStatus[q][k].withheld = 1;
}

// Without settling at once, only a position's best meld is told during the trick.
void ClearPosition(int q)
{
    Status(q).beaten = Status(q).withheld = 0;
    for (int k = 1; k < 3; ++k) {
        gMeldStatus[q][k].beaten = 0;
        gMeldStatus[q][k].withheld = SettleAtOnce() ? 0 : 1;
    }
}

// Compares type, then height, then trump. A full tie answers false, so the meld a search met first
// stays the best.
bool IsBetterMeld(int q, int best)
{
    if (TypeOf(q) != TypeOf(best)) return TypeOf(q) > TypeOf(best);
    if (TopOf(q) != TopOf(best)) return TopOf(q) > TopOf(best);
    return IsTrumpSequenceMeld(q) && !IsTrumpSequenceMeld(best);
}

// Best compared meld of the type among the earlier positions; ties keep the later one.
int FindComparedMeldOfType(int p, int type)
{
    int best = -1;
    for (int q = p - 1; q >= 0; --q) {
        if (!HasMeld(q) || TypeOf(q) != type || !Status(q).compared) continue;
        if (best < 0 || IsBetterMeld(q, best)) best = q;
    }
    return best;
}

// Equal types: the heights are told (settling at once).
void CompareHeights(int b, int p)
{
    const int topB = TopOf(b), topP = TopOf(p);
    // The earlier meld is marked with the later position, since that is when its height comes out.
    // The later meld is marked only in the branches where its own height is told as well.
    MarkCompared(b, p);
    if (topB > topP) {
        BeatDeclaration(p);
        // The others learn only that this height is lower: against a top of 5, the bound becomes
        // 4.
        Status(p).boundTop = topB - 1;
    } else if (topB < topP) {
        BeatPosition(b);
        MarkCompared(p, p);
        gMeldLeaderTeam = TeamOf(p);
    } else if (IsTrumpSequenceMeld(b)) {
        Status(b).trumpAtEqualHeight = 1;
        MarkCompared(p, p);
        BeatDeclaration(p);
    } else if (IsTrumpSequenceMeld(p)) {
        BeatPosition(b);
        MarkCompared(p, p);
        Status(p).trumpAtEqualHeight = 1;
        gMeldLeaderTeam = TeamOf(p);
    } else if (EqualCancel()) {
        MarkCompared(p, p);
        Status(b).cancelled = Status(p).cancelled = 1;
        BeatPosition(b);
        BeatDeclaration(p);
        gMeldLeaderTeam = kCancelledLeader;
    } else {
        // The earlier declaration wins at equal height.
        BeatDeclaration(p);
    }
}

void CompareWithBestEarlier(int p)
{
    const int b = FindBestMeld(p, kAnyTeam);
    if (b < 0) {
        gMeldLeaderTeam = TeamOf(p);
        return;
    }
    const int bt = TypeOf(b), t = TypeOf(p);
    // A lower type than one already declared cannot win, so it is not told. A higher type, in the
    // next test, takes the lead without any height being told.
    if (bt > t) {
        Withhold(p);
        return;
    }
    if (bt < t) {
        ClearPosition(p);
        gMeldLeaderTeam = TeamOf(p);
        return;
    }
    const int c = FindComparedMeldOfType(p, t);
    if (c >= 0 && (TopOf(c) > TopOf(p) || (TopOf(c) == TopOf(p) && !IsTrumpSequenceMeld(p)))) {
        // An equal height is worth telling only if it can still cancel the earlier one: that meld
        // must not have won by trump or been beaten, and the cancelling rule must be on.
        const bool silent = TopOf(c) > TopOf(p) || Status(c).trumpAtEqualHeight || Status(c).beaten || !EqualCancel();
        if (silent) {
            Withhold(p);
            return;
        }
    }
    // Only the type is told during the trick here; the heights wait for SettleAtEndOfTrick.
    if (!SettleAtOnce()) {
        ClearPosition(p);
        return;
    }
    CompareHeights(b, p);
}

void CompareMeld(int p)
{
    const int leaderBefore = gMeldLeaderTeam;
    // The first meld takes the lead unopposed, and a later one from the leading team needs no
    // comparison.
    if (gMeldLeaderTeam < 0) gMeldLeaderTeam = TeamOf(p);
    else if (TeamOf(p) != gMeldLeaderTeam) CompareWithBestEarlier(p);
    if (leaderBefore < 0 || gMeldLeaderTeam == leaderBefore || p < 1) return;
    // A change of leader reaches back: earlier melds of the losing team become beaten and those of
    // the new leader are valid again. After a cancellation neither team matches, so all the
    // earlier ones are beaten.
    for (int q = p - 1; q >= 0; --q) {
        if (!HasMeld(q)) continue;
        if (TeamOf(q) != gMeldLeaderTeam) BeatPosition(q);
        else ClearPosition(q);
    }
}

// The best meld a silent player of the trailing team may still hold.
void NoteSilentBound(int p)
{
    const int team = gMeldRecords[p][0].player & 1;
    if (gMeldLeaderTeam < 0 || team == gMeldLeaderTeam) return;
    const int b = FindBestMeld(p, kAnyTeam);
    if (b < 0) return;
    const int bt = TypeOf(b);
    MeldStatus& s = Status(p);
    // Once the best height is known, silence still allows the same type up to a limit, normally
    // one below: a top of 6 gives 5. A non-trump meld of equal height remains possible when the
    // best won by trump, so the limit is then the top itself.
    if (Status(b).compared) {
        s.boundType = bt;
        if (!IsSequenceMeld(bt)) s.boundTop = TopOf(b) - 1;
        else if (Status(b).trumpAtEqualHeight) s.boundTop = TopOf(b);
        else if (Status(b).beaten) {
            s.boundTop = TopOf(b);
            s.cancelled = 1;
        } else s.boundTop = TopOf(b) - 1;
    } else if (bt > 0) {
        // With only the type known, silence points to a lower type. At type 0 there is none, and
        // the bound keeps its initial -1.
        s.boundType = GetSingleMeldType(bt - 1);
    }
}

void SettleAtEndOfTrick()
{
    if (gMeldLeaderTeam < 0) return;
    const int a = FindBestMeld(4, 0), b = FindBestMeld(4, 1);
    if (a >= 0 && b >= 0) {
        // The question is put both ways round; if neither meld is better they cancel. The order
        // matters because IsFirstMeldBetter also writes marks.
        if (IsFirstMeldBetter(a, b)) gMeldLeaderTeam = 0;
        else if (!IsFirstMeldBetter(b, a)) {
            MarkCompared(a, kEndOfTrick);
            MarkCompared(b, kEndOfTrick);
            Status(a).cancelled = Status(b).cancelled = 1;
            gMeldLeaderTeam = kCancelledLeader;
        } else gMeldLeaderTeam = 1;
    }
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 3; ++k) {
            if (gMeldRecords[q][k].type == kMeldNone) continue;
            MeldStatus& s = gMeldStatus[q][k];
            // All the winner's melds become valid, including the second and third ones withheld
            // during the trick.
            if ((gMeldRecords[q][k].player & 1) == gMeldLeaderTeam) s.beaten = s.withheld = 0;
            else if (!s.withheld) s.beaten = 1;
        }
}

void DecideWhatCounts()
{
    const int best = FindBestMeld(4, kAnyTeam);
    if (best < 0) return;
    for (int q = 0; q < 4; ++q) {
        if (!HasMeld(q)) continue;
        // The winning team shows and scores all its melds. After a cancellation only the compared
        // melds equal to the best are shown, and none counts.
        if (TeamOf(q) == gMeldLeaderTeam) {
            for (int k = 0; k < 3; ++k)
                if (gMeldRecords[q][k].type != kMeldNone) gMeldStatus[q][k].toReveal = gMeldStatus[q][k].counts = 1;
        } else if (gMeldLeaderTeam == kCancelledLeader && TypeOf(q) == TypeOf(best) && TopOf(q) == TopOf(best) &&
                   Status(q).compared) {
            Status(q).toReveal = 1;
        }
    }
}

}  // namespace

int IsTrumpSequenceMeld(int position)
{
    if (position < 0 || position > 3) return 0;
    const MeldRecord& r = Meld(position);
    return gRuleTrumpSequencesStronger.current && IsSequenceMeld(r.type) && r.suit == gTrump ? 1 : 0;
}

// Looks only at the first count positions, so passing p considers those before p. Returns -1 when
// none fits; the earlier position wins a full tie.
int FindBestMeld(int count, int team)
{
    int best = -1;
    for (int q = 0; q < count && q < 4; ++q) {
        if (!HasMeld(q) || (team != kAnyTeam && TeamOf(q) != team)) continue;
        if (best < 0 || IsBetterMeld(q, best)) best = q;
    }
    return best;
}

// More than a test: when x wins beyond its type, the marks record which heights had to be told. A
// win by type or an answer of 0 writes nothing.
int IsFirstMeldBetter(int x, int y)
{
    if (TypeOf(x) != TypeOf(y)) return TypeOf(x) > TypeOf(y) ? 1 : 0;
    if (TopOf(x) < TopOf(y)) return 0;
    const bool equalTops = TopOf(x) == TopOf(y);
    if (equalTops && IsTrumpSequenceMeld(y)) return 0;
    if (equalTops && !IsTrumpSequenceMeld(x)) {
        // At equal height without a trump advantage, the earlier position wins unless equal
        // sequences cancel.
        if (EqualCancel() || x > y) return 0;
        MarkCompared(x, kEndOfTrick);
        return 1;
    }
    MarkCompared(x, kEndOfTrick);
    // The loser's height was told only if it spoke before the winner.
    if (x > y) MarkCompared(y, kEndOfTrick);
    if (equalTops) Status(x).trumpAtEqualHeight = 1;
    return 1;
}

// Rebuilds the whole result from the meld records at each call, so no mark of an earlier call
// survives. Positions are taken in playing order because each comparison depends on the leader
// left by the previous ones.
void ResolveMelds()
{
    gMeldLeaderTeam = -1;
    // The current position counts once its meld display is active: at position 2 that makes 3, so
    // positions 0, 1 and 2 are treated.
    gMeldPositionsKnown = gPlayPosition + (gMeldDisplayActive ? 1 : 0);
    for (auto& position : gMeldStatus)
        for (MeldStatus& s : position) {
            s = MeldStatus{};
            s.comparedAt = -1;
            s.boundType = -1;
            s.boundTop = 7;
        }
    for (int p = 0; p < 4 && p < gMeldPositionsKnown; ++p) {
        if (HasMeld(p)) {
            CompareMeld(p);
            // Recorded at the position's own turn; a later meld may still beat this one without
            // erasing the mark.
            if (!Status(p).beaten) Status(p).announcedLeading = 1;
        }
        // To the other players a withheld meld is the same as silence, so it gets a bound too.
        if (!HasMeld(p) || Status(p).withheld) NoteSilentBound(p);
    }
    if (!SettleAtOnce() && gMeldPositionsKnown >= 4) SettleAtEndOfTrick();
    // Needs more than four, so what counts is decided after the fourth position and not while its
    // meld is still being displayed.
    if (gMeldPositionsKnown > 4) DecideWhatCounts();
}

int WasPreviousMeldCompared()
{
    if (!AreMeldsAllowed() || gPlayPosition < 1 || gPlayPosition > 3) return 0;
    const MeldStatus& s = Status(gPlayPosition - 1);
    return s.compared || s.beaten ? 1 : 0;
}

int WereMeldsRevealedToPlayer(int player)
{
    if (!AreMeldsAllowed() || gPlayPosition != 6) return 0;
    for (int q = 0; q < 4; ++q) {
        const MeldStatus& s = Status(q);
        // The player's own melds do not count, nor one that won by trump at equal height. A meld
        // that is not a sequence counts only if its height was not already told.
        if (s.toReveal && Meld(q).player != player && !s.trumpAtEqualHeight &&
            (IsSequenceMeld(Meld(q).type) || !s.compared))
            return 1;
    }
    return 0;
}
