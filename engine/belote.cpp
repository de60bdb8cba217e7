// Belote-rebelote announcements.
#include "engine/belote.h"
#include "engine/belote_zones.h"

#include <string>

#include "engine/accessibility.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/card_decks.h"
#include "resources/text_lookup.h"

std::uint8_t gAnnounceBelote = 0;
BeloteZone gBeloteZones[4];

namespace {

bool IsBeloteAllowedNow() { return gRuleBeloteAllowed.current && gTrump != kNoTrump; }

// In all-trump, each of the four suits has its own pair.
bool IsPairSuit(int suit) { return suit == gTrump || gTrump == kAllTrump; }

// Suit s may be played now with a King or Queen.
bool MayPlayHonourOf(int suit)
{
    // Testing the King is enough: the Queen's slot is lower, so when the King does not clear the
    // minimum, neither does the Queen. A side suit has no minimum when no suit is required.
    if (gRequiredSuit != -1) return suit == gRequiredSuit && gRequiredMinSlot < kKing;
    if (suit != gTrump) return true;
    return gMinTrumpSlot < kKing;
}

bool CanStartPair(int player, int suit)
{
    return MayPlayHonourOf(suit) && gTrueDeal[suit][kQueen] == player && gTrueDeal[suit][kKing] == player;
}

bool CanCompletePair(int player, int suit)
{
    if (!MayPlayHonourOf(suit)) return false;
    for (int slot = kQueen; slot <= kKing; ++slot) {
        const int other = slot == kQueen ? kKing : kQueen;
        // An honour that has left the hand shows as its player plus 10. For player 2 with the
        // Queen gone and the King held, the entries are 12 and 2, and the Queen must also have
        // been announced.
        if (gTrueDeal[suit][slot] == player && gTrueDeal[suit][other] == player + 10 &&
            WasOtherHonourAnnounced(suit, other))
            return true;
    }
    return false;
}

}  // namespace

int WasOtherHonourAnnounced(int suit, int slot)
{
    // Steps at or beyond the current position are ignored, so going back in a replay forgets later
    // announcements.
    const int end = gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount;
    for (int p = 0; p < end; ++p) {
        // Each trick takes five steps, four cards and an end step; steps 4, 9, 14 and so on hold
        // no card.
        if (p % 5 == 4) continue;
        const PlayStep& s = gPlayHistory[p];
        if (s.suit == suit && s.slot == slot && (s.flags & kFlagBelote)) return 1;
    }
    return 0;
}

// Looks at where the partner honour is, not at the card's own place. With both held, either one
// gives kBeloteFirst; the other then finds its partner at player + 10 and gives kBeloteSecond, but
// only if the first was announced.
int GetBeloteStatusOfCard(int player, int suit, int slot)
{
    if (!IsBeloteAllowedNow() || suit < 0 || suit > 3 || !IsPairSuit(suit)) return kBeloteNone;
    if (slot != kQueen && slot != kKing) return kBeloteNone;
    const int partnerSlot = slot == kQueen ? kKing : kQueen;
    const int holder = gTrueDeal[suit][partnerSlot];
    if (holder == player) return kBeloteFirst;
    if (holder == player + 10 && WasOtherHonourAnnounced(suit, partnerSlot)) return kBeloteSecond;
    return kBeloteNone;
}

void PresetBeloteAnnouncement()
{
    if (!gRuleBeloteAllowed.current) {
        gProposedCard.beloteCall = 0;
        gAnnounceBelote = 0;
        return;
    }
    if (gProposedCard.beloteCall > 0 && gProposedCard.suit >= 0 &&
        GetBeloteStatusOfCard(gCurrentPlayer, gProposedCard.suit, gProposedCard.slot) != kBeloteNone) {
        gAnnounceBelote = 1;
        return;
    }
    gAnnounceBelote = 0;
    if (IsComputerPlayer(gCurrentPlayer) || !IsBeloteAllowedNow()) return;
    for (int suit = 0; suit < 4; ++suit) {
        if (!IsPairSuit(suit)) continue;
        // Starting and completing a pair have separate settings; the accessibility selection
        // stands in for both.
        if (CanStartPair(gCurrentPlayer, suit) && (gAutoBelote || IsAccessibilitySelectionOn())) gAnnounceBelote = 1;
        else if (CanCompletePair(gCurrentPlayer, suit) && (gAutoRebelote || IsAccessibilitySelectionOn()))
            gAnnounceBelote = 1;
    }
}

void SetChosenCardBeloteFlags()
{
    // With the switch on, a card outside the pair still gets 0, because kBeloteNone is no flag.
    gChosenCard.flags =
        gAnnounceBelote ? static_cast<std::uint32_t>(GetBeloteStatusOfCard(gCurrentPlayer, gChosenCard.suit, gChosenCard.slot))
                        : 0u;
}

int ToggleBeloteAnnouncement(int x, int y, int force)
{
    if (!gCardPlayPhase || !IsBeloteAllowedNow() || !CanUserPlayForPlayer(gCurrentPlayer) || IsTrickEndStep() ||
        AreAutoMeldSelectionsProtected() || !IsValidPlayer(gCurrentPlayer))
        return 0;
    // force skips only the position test; the conditions above still apply. The right and bottom
    // edges are outside the zone.
    if (!force) {
        const BeloteZone& z = gBeloteZones[gCurrentPlayer];
        if (x < z.left || x >= z.right || y < z.top || y >= z.bottom) return 0;
    }
    gAnnounceBelote = gAnnounceBelote ? 0 : 1;
    RedrawBeloteZones();
    return 1;
}

void GetBeloteZoneTooltipText(wchar_t* destination, int destinationChars, int toolId)
{
    if (destination == nullptr || destinationChars <= 0) return;
    SelectTextSection(L"[Belote melds]");
    std::wstring text = SectionTextOf(31622);
    text += L"\n";
    text += gLongCardNames[kKing];
    text += L"-";
    text += gLongCardNames[kQueen];
    text += L" ";
    text += SectionTextOf(toolId == kBeloteTooltipSuit ? 31623 : 31624);
    text += L"\n(";
    text += SectionTextOf(31626);
    text += L")";
    ClearTextSection();
    // One place is kept for the terminator, which copy does not write: a capacity of 80 takes 79
    // characters at most.
    const std::size_t n = text.size() < static_cast<std::size_t>(destinationChars - 1) ? text.size()
                                                                                    : static_cast<std::size_t>(destinationChars - 1);
    text.copy(destination, n);
    destination[n] = 0;
}
