/*
 * Turns menu commands and the coinchée auction into help topics, and topics into page paths, by
 * scanning constant tables of inclusive ranges. A caller first gets a topic from a command or from
 * the bidding situation, where 0 means that none applies, and then looks up its page. The
 * situation is worked out afresh at each call from the global auction and play state.
 */
#include "resources/help_topics.h"

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"

namespace {

struct HelpPage {
    int first, last;
    const wchar_t* path;
};
// The macro pastes an L in front of each path, so the included list is written with plain string
// literals.
#define HELP_PAGE(first, last, path) {first, last, L##path},
constexpr HelpPage kHelpPages[] = {
#include "help_pages.inc"
};
#undef HELP_PAGE

struct CommandTopic {
    int first, last, topic;
};
// Commands and the topic of their help; a range shares its topic, except
// where the topic follows the command (the example files).
constexpr CommandTopic kCommandTopics[] = {
    {3300, 3309, 308}, {112, 112, 150}, {113, 113, 310}, {114, 114, 307}, {115, 115, 306}, {116, 117, 419},
    {118, 118, 309}, {120, 120, 318}, {121, 121, 700}, {123, 123, 246}, {403, 403, 1}, {404, 404, 401},
    {405, 405, 450}, {406, 406, 600}, {407, 407, 750}, {408, 408, 512}, {409, 409, 800}, {410, 410, 460},
    {411, 411, 760}, {414, 414, 500}, {415, 415, 422}, {450, 451, 416}, {452, 454, 417}, {690, 691, 102},
    {1000, 1000, 301}, {1001, 1001, 302}, {1002, 1002, 303}, {1003, 1003, 304}, {1004, 1004, 310},
    {1005, 1005, 311}, {1006, 1006, 312}, {1007, 1007, 313}, {1008, 1008, 403}, {1009, 1009, 404},
    {1010, 1010, 10}, {1011, 1011, 305}, {1012, 1012, 314}, {1013, 1016, 418}, {1017, 1017, 407},
    {1018, 1018, 421}, {1019, 1019, 408}, {1020, 1020, 402}, {1021, 1021, 422}, {1022, 1022, 405},
    {1023, 1023, 406}, {1025, 1025, 410}, {1026, 1026, 100}, {1027, 1027, 409}, {1028, 1029, 317},
    {1031, 1031, 411}, {1043, 1043, 412}, {1044, 1044, 415}, {1045, 1045, 414}, {1048, 1048, 414},
    {1046, 1047, 413}, {1050, 1050, 410}, {1051, 1051, 711}, {1052, 1052, 200}, {2001, 2001, 410},
    {2002, 2002, 319}, {3200, 3201, 316}, {3204, 3204, 311}, {3205, 3206, 315}, {3207, 3207, 420},
    {3340, 3340, 406}, {3341, 3341, 405}, {5665, 5665, 601}, {5666, 5670, 602}, {5672, 5672, 602},
};

// The topic of bid i of the auction for player p (its meaning, its value,
// the value two bids before it, and whether the player after the dealer is
// p's partner).
int BidTopic(int i, int p)
{
    // The order of the tests decides: trumps, then kind, then request, and the bid two places
    // earlier last. With trumps 3, kind 8, request 0 and a value of 11 two bids before, the
    // earlier tests all fail and the answer is 851.
    const int kind = GetBidMeaningKind(i), request = GetBidMeaningRequest(i), trumps = GetBidMeaningTrumps(i);
    const int value = gBidRecords[i].value;
    // The first two bids have none two places earlier, so the index is checked before the array is
    // read.
    const int before = i >= 2 ? gBidRecords[i - 2].value : kNone;
    // p ^ 2 pairs seat 0 with 2 and seat 1 with 3.
    const bool partnerOpens = GetNextPlayer(gDealer) == (p ^ 2);
    if (trumps == 12 || trumps == 15) return 828;
    if (kind == 2 || kind == 3) return 820;
    if (kind == 4 || kind == 14 || kind == 15 || kind == 16) return 826;
    if (kind == 6) return 825;
    if (kind == 1) {
        switch (value) {
        case 10: return IsOpeningEightyWithSmallSuit() ? 814 : 813;
        case 11: return 815;
        case 12: return 816;
        case 13: return 817;
        case 14: return 818;
        case 15: return partnerOpens ? 828 : 819;
        case 16:
        case 17: return 828;
        default: break;
        }
    }
    switch (request) {
    case 2: return 821;
    case 3: return 822;
    case 5: return 823;
    case 7: return 818;
    case 8: return 819;
    default: break;
    }
    if (kind < 7 || kind > 9) return 810;
    switch (before) {
    case 10: return 850;
    case 11: return 851;
    case 12: return 852;
    case 13: return 853;
    default: return 810;
    }
}

}  // namespace

std::wstring GetHelpPageName(int topic)
{
    // The first range that holds the topic wins, so the order of the list matters wherever ranges
    // overlap.
    for (const HelpPage& page : kHelpPages)
        if (topic >= page.first && topic <= page.last) return page.path;
    return kHelpPages[0].path;
}

int GetCommandHelpTopic(int command)
{
    // These example commands count upwards with their topics: 5652 gives 605 and 5658 gives 611.
    if (command >= 5650 && command <= 5654) return 603 + (command - 5650);
    if (command == 5655) return 608;
    if (command >= 5656 && command <= 5662) return 609 + (command - 5656);
    for (const CommandTopic& c : kCommandTopics)
        if (command >= c.first && command <= c.last) return c.topic;
    return 0;
}

int GetSituationHelpTopic(bool evenOutsideBidding)
{
    if (!IsCoinchee()) return 0;
    const int p = gCurrentPlayer;
    if (p < 0 || p > 3) return 0;
    // Tested ahead of the bidding phase, so this topic is given during play even when
    // evenOutsideBidding is false.
    if (gCardPlayPhase && gPlayPosition == 0 && gContractValue != kNone && gContractValue >= 18 && p == gTakerPartner)
        return 826;
    if (!gBiddingPhase && !evenOutsideBidding) return 0;
    const int n = gBidPosition;
    const int a = FindLastSuitBidOfTeam(n, p);
    // Seat p + 1, with 3 wrapping to 0, is in the other team, so comparing a with b shows which
    // side bid a suit last. A negative index means that the side bid none.
    const int b = FindLastSuitBidOfTeam(n, (p + 1) & 3);
    if (a < b && b >= 0 && gBidRecords[b].value != kNone && gBidRecords[b].value >= 20) return 827;
    // A negative a here means that b is negative too: nobody has bid a suit yet.
    if (a >= b) return a < 0 ? 812 : BidTopic(a, p);
    if (a < 0) return n > 3 ? 825 : 824;
    if (gBidRecords[a].player == p) return 825;
    return BidTopic(a, p);
}
