/*
 * Turns the meaning of a bid, held in gBidMeaning, into text for a tooltip or a panel.
 * SetDescribedBid first records which bid is meant, then DescribeBidMeaning picks the text numbers
 * and joins their fragments. Each fragment has a group number: neighbours with the same number are
 * joined by " + ", and a new number starts a new sentence or line. DescribeHistoryBid does this
 * for a recorded bid and DescribeProposedBid for the one being chosen.
 */
#include "ai/bidding/bid_meaning_text.h"

#include <initializer_list>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "engine/auction.h"
#include "engine/bid_history.h"
#include "engine/bidding_box.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "resources/card_decks.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"

DescribedBid gDescribedBid{-1, kNoPlayer, kNoPlayer, kNone, kNone, kNone, -1};
std::uint8_t gDescribingHistoryBid;
std::uint8_t gMeaningForTooltip;
// The group of the last fragment written, 0 before the first. The groups passed below start at 1,
// so the first fragment is not taken for a continuation.
int gMeaningLastGroup;

namespace {

constexpr int kTextUnknown = 51000, kTextPromises = 51001, kTextBelote = 51002;
constexpr int kTextOrStrengthBid = 51020, kTextWinsGame = 51024, kTextSacrificePossible = 51025;
constexpr int kTextNoJackNorNine = 51030, kTextNoStrongSupport = 51044;
constexpr int kTextNoAce = 51069, kTextNoExtraAce = 51070, kTextNoAceOrPrudent = 51071;
constexpr int kTextNoTen = 51095, kTextTensOutsideSuit = 51097;
constexpr int kTextTrumpAceNotExcluded = 51086, kTextPlayOtherAce = 51115;
constexpr int kTextOpening = 51200, kTextOvercall = 51201, kTextResponse = 51202, kTextRebid = 51203,
              kTextChangeOfSuit = 51204;
constexpr int kFragmentChars = 301;

bool IsOneOf(int value, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == value) return true;
    return false;
}

std::wstring LoadFragment(int id, int suit)
{
    wchar_t buffer[kFragmentChars];
    LoadSectionText(buffer, kFragmentChars, id);
    std::wstring fragment(buffer);
    // Callers pass kNone for a text without a suit, and the fragment then stays as loaded.
    if (suit >= kClubs && suit <= kSpades) SubstituteSuitName(fragment, suit);
    return fragment;
}

// A panel text reads as sentences: line breaks become commas.
std::wstring AsPanelText(const std::wstring& fragment)
{
    // "A\r\nB" and "A,\nB" both become "A, B". A second line break in a row adds nothing, because
    // the text then already ends in a space.
    std::wstring out;
    for (wchar_t c : fragment) {
        if (c == L'\r') continue;
        if (c != L'\n') {
            out += c;
        } else if (!out.empty() && out.back() == L',') {
            out += L' ';
        } else if (out.empty() || out.back() != L' ') {
            out += L", ";
        }
    }
    return out;
}

// One fragment: " + " inside a group, else the separator and, when asked,
// "Promet" before the first fragment of the group.
void AppendMeaningText(std::wstring& text, int id, int group, bool withPrefix, int suit)
{
    // Text number 0 means nothing to say. The last group stays unchanged, so the next fragment
    // still opens its group and can still get the prefix.
    if (id == 0) return;
    if (group == gMeaningLastGroup) {
        text += L" + ";
    } else {
        // Fragments in groups 1, 3 and 3 read "a. b + c" in a panel; in a tooltip a line break
        // replaces the full stop. Only the last group is compared, so the numbers need not rise.
        if (!text.empty() && gMeaningLastGroup != 0) text += gMeaningForTooltip ? L"\n" : L". ";
        if (withPrefix) text += LoadFragment(kTextPromises, kNone) + L" ";
    }
    const std::wstring fragment = LoadFragment(id, suit);
    text += gMeaningForTooltip ? fragment : AsPanelText(fragment);
    gMeaningLastGroup = group;
}

void AppendMeaningTextNoSuit(std::wstring& text, int id, int group)
{
    AppendMeaningText(text, id, group, false, kNone);
}

// The card markers become the short names of the cards (#V, #9, #A, #10); a
// "#" before any other character is dropped.
std::wstring ReplaceCardMarkers(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'#') {
            out += text[i];
            continue;
        }
        // Tested first because this marker has two characters after the "#". The loop adds one
        // more step, so i moves past three characters in all.
        if (text.compare(i + 1, 2, L"10") == 0) {
            out += gShortCardNames[kTen];
            i += 2;
        } else if (i + 1 < text.size() && (text[i + 1] == L'V' || text[i + 1] == L'9' || text[i + 1] == L'A')) {
            out += gShortCardNames[text[i + 1] == L'V' ? kJack : text[i + 1] == L'9' ? kNine : kAce];
            ++i;
        }
    }
    return out;
}

int TrumpsTextId(int trumps)
{
    constexpr int kIds[20] = {51030, 51031, 51032, 51033, 51034, 51035, 51036, 51037, 51039, 51041,
                              51038, 51046, 51047, 51042, 51045, 51048, 51040, 51049, 51050, 51051};
    if (trumps < 0 || trumps >= 20) return 0;
    // Two codes have a second wording: 6 gives 51052 instead of 51036 under a capot risk style
    // other than 0, and 16 gives 51039 instead of 51040 when the bid is one step over the
    // opponents.
    if (trumps == 6 && gRuleCapotRiskStyle.current != 0) return 51052;
    if (trumps == 16 && IsOneStepOverOpponents(gDescribedBid.bidIndex, gDescribedBid.bidder, gDescribedBid.value))
        return 51039;
    return kIds[trumps];
}

int AcesTextId(int aces)
{
    if (aces >= 0 && aces <= 4) return 51060 + aces;
    if (aces >= 5 && aces <= 8) return 51065 + aces - 5;
    // Code 9 has its own number because counting on from 51060 would give 51069, the text a pass
    // uses for no ace.
    return aces == 9 ? 51071 : 0;
}

int TensTextId(int tens)
{
    if (tens >= 0 && tens <= 3) return 51090 + tens;
    if (tens == 4) return 51094;
    // Code 5 skips 51095, which is the text a pass uses for no ten.
    return tens == 5 ? 51096 : 0;
}

int KindTextId(int kind)
{
    switch (kind) {
    case 0: return 51010;
    case 5: return 51011;
    case 6: return 51012;
    case 10: return 51013;
    case 11: return 51014;
    case 12: return 51015;
    case 13: return 51016;
    case 14: return 51017;
    // The wording depends on whether the partner is the first to speak.
    case 15: return gDescribedBid.partner == GetNextPlayer(gDealer) ? 51018 : 51019;
    case 16: return 51021;
    case 17: return 51022;
    case 18: return 51023;
    case 19: return 21015;
    // Kinds without a text here, such as 1 to 4 and 7 to 9, give 0 and are dropped when appended;
    // AppendBidRole names those.
    default: return 0;
    }
}

int AnsweredBid() { return FindAnsweredPartnerBid(gDescribedBid.bidIndex, gDescribedBid.bidder); }

void AppendKindText(std::wstring& text, int group, int suit)
{
    AppendMeaningText(text, KindTextId(gBidMeaning.kind), group, false, suit);
}

// Said only to the partner whose suit bid is being answered, in his suit.
void AppendTrumpDenial(std::wstring& text, int group)
{
    const int answered = AnsweredBid();
    if (answered < 0) return;
    // The denial is about the partner's suit, which can differ from the suit of the bid described.
    const int suit = gBidRecords[answered].code - kBidClubs;
    if (gBidMeaning.trumps == 0) AppendMeaningText(text, kTextNoJackNorNine, group, false, suit);
    else if (gBidMeaning.kind == 7 || gBidMeaning.kind == 8) AppendMeaningText(text, kTextNoStrongSupport, group, false, suit);
}

// How many aces the partnership then holds, for extra aces 0 to 2.
void AppendTotalAces(std::wstring& text, int extra, int group, int suit)
{
    // The three texts of each series are consecutive: with one extra ace, 51081 over an answered
    // value of 11, else 51084. A larger count would run into the numbers of other texts.
    if (extra < 0 || extra > 2) return;
    const int answered = AnsweredBid();
    const bool overNinety = answered >= 0 && gBidRecords[answered].value == 11;
    AppendMeaningText(text, (overNinety ? 51080 : 51083) + extra, group, false, suit);
}

// The partner opened the suit at 80 and the answer is to his 100 in it.
bool TrumpAceRemarkApplies()
{
    const int suit = gDescribedBid.trump;
    const int partnerFirst = FindPlayerFirstBidInSuit(gDescribedBid.bidIndex, gDescribedBid.partner, suit);
    const int answered = AnsweredBid();
    // Value 10 is a bid of 80 and value 12 a bid of 100, so both the partner's first bid in the
    // suit and the one being answered must match.
    return partnerFirst >= 0 && gBidRecords[partnerFirst].value == 10 && answered >= 0 &&
           gBidRecords[answered].code - kBidClubs == suit && gBidRecords[answered].value == 12;
}

void DescribePass(std::wstring& text)
{
    const BidMeaning& m = gBidMeaning;
    // The pass is called a response only when it says something about trumps, aces or tens.
    if (m.trumps != kNone || m.aces != kNone || m.tens != kNone) AppendMeaningTextNoSuit(text, kTextResponse, 1);
    AppendKindText(text, 2, kNone);
    AppendTrumpDenial(text, 3);
    if (m.aces == 0) {
        AppendMeaningTextNoSuit(text, kTextNoAce, 3);
    } else if (m.aces == 5) {
        AppendMeaningTextNoSuit(text, kTextNoExtraAce, 3);
        // A pass has no suit of its own, so the total of aces is worded in the suit of the bid it
        // answers.
        const int answered = AnsweredBid();
        AppendTotalAces(text, 0, 4, answered >= 0 ? gBidRecords[answered].code - kBidClubs : kNone);
    } else if (m.aces == 9) {
        AppendMeaningTextNoSuit(text, kTextNoAceOrPrudent, 3);
    } else if (m.aces == kNone && m.tens == 0) {
        AppendMeaningTextNoSuit(text, kTextNoTen, 3);
    }
}

void AppendBidRole(std::wstring& text)
{
    const int kind = gBidMeaning.kind;
    int id = 0;
    // For these kinds, an earlier suit bid makes it an overcall; otherwise it is an opening.
    if (IsOneOf(kind, {1, 17, 18})) id = gDescribedBid.lastSuitBid >= 0 ? kTextOvercall : kTextOpening;
    else if (IsOneOf(kind, {2, 3, 4})) id = kTextResponse;
    else if (kind == 5) id = kTextRebid;
    else if (IsOneOf(kind, {7, 8, 9})) id = kTextChangeOfSuit;
    // A kind without a role leaves the number at 0, and nothing is written.
    AppendMeaningTextNoSuit(text, id, 1);
}

void AppendPromises(std::wstring& text)
{
    const BidMeaning& m = gBidMeaning;
    const int suit = gDescribedBid.trump;
    // The three promises share group 3, so whichever is written first gets the prefix and the
    // others follow with " + ".
    if (m.trumps != kNone) AppendMeaningText(text, TrumpsTextId(m.trumps), 3, true, suit);
    if (m.aces != kNone) AppendMeaningText(text, AcesTextId(m.aces), 3, true, suit);
    if (m.tens != kNone) {
        AppendMeaningText(text, TensTextId(m.tens), 3, true, suit);
        if (gDescribedBid.value == 21) AppendMeaningText(text, kTextBelote, 3, true, suit);
    }
    int group = 3;
    if (m.aces >= 5 && m.aces <= 9) {
        group = 4;
        // Ace codes 5, 6 and 7 become 0, 1 and 2 extra aces. Codes 8 and 9 become 3 and 4, for
        // which AppendTotalAces writes nothing.
        AppendTotalAces(text, m.aces - 5, 4, suit);
    } else if (m.aces == 1 || m.aces == 2) {
        ++group;
        if (TrumpAceRemarkApplies()) AppendMeaningText(text, kTextTrumpAceNotExcluded, group, false, suit);
    }
    // One group further than the ace remark, so that the two are not joined by " + ".
    if (m.tens >= 0 && m.tens <= 5) AppendMeaningText(text, kTextTensOutsideSuit, group + 1, false, suit);
}

void AppendRequestText(std::wstring& text)
{
    const int request = gBidMeaning.request, suit = gDescribedBid.trump;
    // Requests 0 to 14 map to 51100 to 51114; the next number, 51115, is a separate remark used
    // below for request 9.
    if (request < 0 || request > 14) return;
    AppendMeaningText(text, 51100 + request, 5, false, suit);
    if (request == 2 && gDescribedBid.value == 12) AppendMeaningText(text, kTextTrumpAceNotExcluded, 6, false, suit);
    else if (request == 9) AppendMeaningText(text, kTextPlayOtherAce, 6, false, suit);
    if (IsOneOf(request, {3, 7, 8, 9, 13, 14})) AppendMeaningText(text, kTextTensOutsideSuit, 7, false, suit);
}

bool IsRecordedBidMarkedWinning(int bidIndex)
{
    const int tool = GetBidHistoryTooltipId(bidIndex);
    // Turns the control's number back into its history entry, as DescribeHistoryBid does. A 0
    // means there is no control for the bid, which then counts as not marked.
    return tool != 0 && IsGameWinningBidMarked(tool - 6200);
}

bool WinsGame()
{
    // A recorded bid goes by its mark in the history, not by the present winning value, which is
    // compared only for a bid still being chosen.
    if (gDescribingHistoryBid) return IsRecordedBidMarkedWinning(gDescribedBid.bidIndex);
    return gMeaningForTooltip && gDescribedBid.value != kNone && gGameWinningBidValue != kNone &&
           gDescribedBid.value >= gGameWinningBidValue;
}

bool SacrificePossible()
{
    const DescribedBid& d = gDescribedBid;
    if (!gDescribingHistoryBid || !IsSuitBid(d.code) || !gRuleSacrificeBids.current || d.lastSuitBid < 0) return false;
    // The opponents' last suit bid must be marked as winning the game, and the bidder's team must
    // not have bid this suit before.
    return AreOpponents(gBidRecords[d.lastSuitBid].player, d.bidder) && !HasTeamBidSuit(d.bidIndex, d.bidder, d.trump) &&
           IsRecordedBidMarkedWinning(d.lastSuitBid);
}

void DescribeOtherBid(std::wstring& text)
{
    const BidMeaning& m = gBidMeaning;
    AppendBidRole(text);
    AppendTrumpDenial(text, 2);
    AppendPromises(text);
    AppendKindText(text, 4, gDescribedBid.trump);
    AppendRequestText(text);
    // Can use group 5 like the requests do, because without a request AppendRequestText has
    // written nothing.
    if (m.request == kNone && IsOneOf(m.kind, {1, 7, 8, 9}) &&
        IsOneStepOverOpponents(gDescribedBid.bidIndex, gDescribedBid.bidder, gDescribedBid.value))
        AppendMeaningTextNoSuit(text, kTextOrStrengthBid, 5);
    if (WinsGame()) AppendMeaningTextNoSuit(text, kTextWinsGame, 6);
    if (SacrificePossible()) AppendMeaningTextNoSuit(text, kTextSacrificePossible, 7);
}

void CopyOut(wchar_t* text, int capacity, const std::wstring& description)
{
    CopyTextBounded(text, capacity, description.c_str());
}

}  // namespace

void SetDescribedBid(int bidIndex, int bidder, int code, int value, bool recorded)
{
    gDescribedBid.bidIndex = bidIndex;
    gDescribedBid.bidder = bidder;
    gDescribedBid.partner = IsValidPlayer(bidder) ? GetPartner(bidder) : kNoPlayer;
    gDescribedBid.code = code;
    // The trump stays kNone for a bid without a suit, and fragments loaded with it get no suit
    // name.
    gDescribedBid.trump = IsSuitBid(code) ? code - kBidClubs : kNone;
    gDescribedBid.value = value;
    gDescribedBid.lastSuitBid = FindLastSuitBid(bidIndex);
    gDescribingHistoryBid = recorded ? 1 : 0;
}

void DescribeBidMeaning(std::wstring& text, std::uint8_t forTooltip)
{
    // Comes before the first LoadFragment, since the texts are loaded by number from the selected
    // section.
    SelectTextSection(L"[Contract Belote Bidding]");
    if (!HasBidMeaning()) {
        text += LoadFragment(kTextUnknown, kNone);
        return;
    }
    // The group and the tooltip flag are globals read by AppendMeaningText, so both are set before
    // any fragment is added; a group left from the last description would join the first fragment
    // with " + ".
    gMeaningLastGroup = 0;
    gMeaningForTooltip = forTooltip;
    // Built apart from the caller's text, so that what already stands there does not bring a
    // separator before the first fragment.
    std::wstring description;
    if (gDescribedBid.code == kBidPass) DescribePass(description);
    else DescribeOtherBid(description);
    if (!forTooltip && (description.empty() || description.back() != L'.')) description += L'.';
    // The card markers are replaced last, once over the joined text.
    text += ReplaceCardMarkers(description);
}

void DescribeHistoryBid(wchar_t* text, int capacity, int controlId)
{
    if (!text || capacity < 1) return;
    const int bidIndex = GetBidHistoryEntryBidIndex(controlId - 6200);
    // An entry without a recorded bid leaves the caller's buffer as it was.
    if (bidIndex < 0 || bidIndex >= kBidRecordCount) return;
    // The stored meaning has to be loaded first, as DescribeBidMeaning reads it from gBidMeaning
    // and not from the record.
    LoadBidMeaning(bidIndex);
    const BidRecord& r = gBidRecords[bidIndex];
    SetDescribedBid(bidIndex, r.player, r.code, r.value, true);
    std::wstring description;
    DescribeBidMeaning(description, 1);
    CopyOut(text, capacity, description);
}

void DescribeProposedBid(wchar_t* text, int capacity)
{
    if (!text || capacity < 1 || !IsBidChosen()) return;
    if (gBidPosition < 0 || gBidPosition >= kBidRecordCount) return;
    // The bid has not been made yet, so its meaning is worked out here and not loaded from the
    // stored ones.
    InterpretBid(gBidPosition, gChosenBid.code, gChosenBid.value);
    // The player to speak is the bidder. Marked as not recorded, the bid is checked against the
    // winning value, and no possible sacrifice is mentioned.
    SetDescribedBid(gBidPosition, gCurrentPlayer, gChosenBid.code, gChosenBid.value, false);
    std::wstring description;
    DescribeBidMeaning(description, 1);
    CopyOut(text, capacity, description);
}
