/*
 * Rewrites seat numbers in the current deal's globals through a four-entry map in which the entry
 * at a seat's index is its new seat. Mirroring and turning differ in their map and in the
 * treatment of the game totals; both share the record walk and the title replacement. The score
 * sheet's takers are mirrored by a separate call.
 */
#include "files/deal_mirroring.h"

#include <cwctype>
#include <utility>

#include "engine/deal_model.h"
#include "engine/melds.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "resources/short_texts.h"

namespace {

// Gives an index, not a count, since the loops include the record being started. With a capacity
// of 4, a count of -2 gives 0, 3 gives 3 and 4 gives 3.
int Recorded(int count, int capacity) { return count < 0 ? 0 : count < capacity ? count : capacity - 1; }

// Applies a seat map to the dealer and the players of every record up to the
// one being started.
void MapDealSeats(const int (&seatMap)[4])
{
    // Values outside 0-3 stand for no seat and stay as they are; they must not index the map.
    auto map = [&](std::int32_t& seat) {
        if (seat >= 0 && seat < 4) seat = seatMap[seat];
    };
    if (gDealer >= 0 && gDealer < 4) gDealer = seatMap[gDealer];
    for (int i = 0; i <= Recorded(gBidsRecorded, kBidRecordCount); ++i) map(gBidRecords[i].player);
    for (int i = 0; i <= Recorded(gPlayStepsRecorded, kPlayStepCount); ++i) map(gPlayHistory[i].player);
    for (auto& position : gMeldRecords) {
        map(position[0].player);
        // The three records of a position belong to one player, so the mapped seat is copied
        // rather than mapped again.
        position[1].player = position[2].player = position[0].player;
    }
}

bool IsWordLetter(wchar_t c) { return std::iswalpha(c) != 0; }

// The length of the seat name of table `names` found at `at` as a whole word.
std::size_t MatchName(const std::wstring& title, std::size_t at, const wchar_t* name)
{
    const std::wstring n = name;
    // A result of 0 means no match, which is why an empty name is refused first.
    if (n.empty() || title.compare(at, n.size(), n) != 0) return 0;
    if (at > 0 && IsWordLetter(title[at - 1])) return 0;
    const std::size_t end = at + n.size();
    if (end < title.size() && IsWordLetter(title[end])) return 0;
    return n.size();
}

}  // namespace

int MirrorSeat(int seat) { return seat == kEast ? kWest : seat == kWest ? kEast : seat; }

std::wstring ReplaceSeatNamesInTitle(const std::wstring& title, const int (&seatMap)[4])
{
    // The localised names come first and only a longer match replaces the best one, so a name in
    // both tables counts as localised.
    wchar_t (*const tables[2])[10] = {gSeatNames, gBuiltinSeatNames};
    std::wstring out;
    for (std::size_t at = 0; at < title.size();) {
        std::size_t best = 0;
        int bestTable = 0, bestSeat = 0;
        for (int t = 0; t < 2; ++t)
            for (int s = 0; s < 4; ++s) {
                const std::size_t n = MatchName(title, at, tables[t][s]);
                if (n > best) best = n, bestTable = t, bestSeat = s;
            }
        if (best == 0) {
            out += title[at++];
            continue;
        }
        out += tables[bestTable][seatMap[bestSeat]];
        // The scan moves past the old name and never looks at what was written. With East and West
        // exchanged, "East-West" in a table of those names gives "West-East": the hyphen is no
        // letter, so both are whole words.
        at += best;
    }
    // Checked at the end because a replacing name can be longer than the one it replaces.
    if (out.size() > kDealTitleMaxChars) out.resize(kDealTitleMaxChars);
    return out;
}

void MirrorPlayerNamesInTitle()
{
    const int map[4] = {kSouth, kWest, kNorth, kEast};
    gDealTitle = ReplaceSeatNamesInTitle(gDealTitle, map);
}

void MirrorDirectionOfPlay()
{
    // The exchange relies on the seat codes being South 0, East 1, North 2 and West 3. Partners
    // stay partners, so the game totals keep their sides.
    const int map[4] = {kSouth, kWest, kNorth, kEast};
    MapDealSeats(map);
    MirrorPlayerNamesInTitle();
}

void TurnDealOneSeat(bool forward)
{
    int map[4];
    for (int s = 0; s < 4; ++s) map[s] = GetAdjacentPlayer(s, forward);
    MapDealSeats(map);
    // A turn by one seat puts each pair in the other's places: totals of 500 and 320 become 320
    // and 500.
    std::swap(gGameTotalsBefore[0], gGameTotalsBefore[1]);
    gDealTitle = ReplaceSeatNamesInTitle(gDealTitle, map);
}

void MirrorScoreSheetTakers()
{
    for (int i = 0; i < gScoreSheetCount; ++i)
        if (gScoreSheet[i].taker != kAllPassed) gScoreSheet[i].taker = MirrorSeat(gScoreSheet[i].taker);
}
