/*
 * Turns the engine's current deal into the keys of one deal section, and keeps a deal file's
 * header up to date. WriteDeal points gCurrentTextSource at a cleared buffer, has WriteDealKeys
 * compose the section there, restores the pointer and puts the finished text into the open file or
 * the caller's text. WriteDealKeys draws on the engine's globals through small helpers, and sets
 * the version globals to the values it writes. The header functions edit the text in memory, and
 * the file is saved when that text has changed.
 */
#include "files/deal_writer.h"

#include <string>

#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/user_move_warnings.h"
#include "ai/play/play_interpretation.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/auto_saves.h"
#include "files/card_letters.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_rules.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "files/text_escapes.h"
#include "shell/main_window.h"

namespace {

void Int(int occurrence, int key, int value, bool toFile) { SetDealKeyInt(occurrence, key, value, toFile); }

void Letters(int occurrence, int key, const int* values, int count, bool toFile)
{
    // The letters are not passed on as an argument: SetDealKeyLetters takes those this call has
    // just left behind, so no other encoding may come between the two.
    EncodeCardsToLetters(values, count);
    SetDealKeyLetters(occurrence, key, toFile);
}

void WriteAuction(int occurrence, bool toFile, bool fromStart)
{
    // With fromStart the phase and the position go back to the beginning, while the recorded bids
    // are still written below.
    Int(occurrence, kKeyBiddingPhase, fromStart ? 1 : gBiddingPhase, toFile);
    Int(occurrence, kKeyCardPlayPhase, gCardPlayPhase, toFile);
    Int(occurrence, kKeyBidPosition, fromStart ? 0 : gBidPosition, toFile);
    // One group more than the bids recorded is written while the array has room: 5 bids give 6
    // groups and 18 letters. A full array gives kBidRecordCount groups, so the loop never reads
    // past its end.
    const int groups = std::min(gBidsRecorded, kBidRecordCount - 1) + 1;
    int values[kBidRecordCount * 3];
    for (int i = 0; i < groups; ++i) {
        values[i * 3] = gBidRecords[i].player;
        values[i * 3 + 1] = gBidRecords[i].code;
        values[i * 3 + 2] = gBidRecords[i].value;
    }
    Letters(occurrence, kKeyBids, values, groups * 3, toFile);
}

void WriteMelds(int occurrence, bool toFile)
{
    // Packs three values in one number; adding 10 keeps a level from -10 to 89 in the last two
    // digits. Kinds 1 and 2 with level -3 give 1000 + 200 + 7 = 1207.
    Int(occurrence, kKeyDealingAdvantage,
        gAdvantageKindClassic * 1000 + gAdvantageKindCoinche * 100 + (gAdvantageLevel + 10), toFile);
    if (!gBiddingOver) {
        SetDealKeyText(occurrence, kKeyMelds, L"", toFile);
        return;
    }
    int values[48];
    int n = 0;
    for (const auto& position : gMeldRecords)
        for (const MeldRecord& r : position) {
            values[n++] = r.player;
            values[n++] = r.type;
            values[n++] = r.topIndex;
            values[n++] = r.suit;
        }
    Letters(occurrence, kKeyMelds, values, 48, toFile);
}

void WritePlay(int occurrence, bool toFile, bool fromStart)
{
    Int(occurrence, kKeyPlayPosition, fromStart ? 0 : gPlayPosition, toFile);
    // As in the auction, one group follows the recorded steps: no step gives 4 letters, 3 steps
    // give 16 and a full play of 40 gives 164, which is why the array has room for one step more.
    const int steps = std::clamp(gPlayStepsRecorded, 0, kPlayStepCount);
    int values[(kPlayStepCount + 1) * 4];
    for (int i = 0; i <= steps; ++i) {
        // After a full play the group after the 40 steps holds no step.
        const PlayStep s = i < kPlayStepCount ? gPlayHistory[i] : PlayStep{kNone, kNone, kNone, kNone};
        values[i * 4] = s.player;
        values[i * 4 + 1] = s.suit;
        values[i * 4 + 2] = s.slot;
        values[i * 4 + 3] = static_cast<int>(s.flags);
    }
    Letters(occurrence, kKeyPlay, values, (steps + 1) * 4, toFile);
}

void WriteBidMeanings(int occurrence, bool toFile)
{
    if (!IsCoinchee()) return;
    // There is no extra group here, unlike in the auction: the count is that of the bids recorded,
    // and the table's rows are read as one flat run of values.
    const int bids = std::clamp(gBidsRecorded, 0, kBidRecordCount);
    Letters(occurrence, kKeyBidMeanings, &gBidMeanings[0][0], bids * kBidMeaningFields, toFile);
}

void WriteWarnings(int occurrence, bool toFile)
{
    Int(occurrence, kKeyWarnedBidIndex, gWarnedBidIndex, toFile);
    Int(occurrence, kKeyWarnedBidCode, gWarnedBidCode, toFile);
    Int(occurrence, kKeyWarnedBidLevel, gWarnedBidLevel, toFile);
    Int(occurrence, kKeyWarnedBidGravity, gWarnedBidGravity, toFile);
    Int(occurrence, kKeyWarnedCardStep, gWarnedCardStep, toFile);
    Int(occurrence, kKeyWarnedCardSuit, gWarnedCardSuit, toFile);
    Int(occurrence, kKeyWarnedCardSlot, gWarnedCardSlot, toFile);
    Int(occurrence, kKeyWarnedCardGravity, gWarnedCardGravity, toFile);
}

}  // namespace

int GetDealEditStateToWrite()
{
    // The order of the tests is the precedence: an edited deal gives 4 whatever else holds, then a
    // game in progress outside a deal file gives 3, 2, 1 or 0. Otherwise the state already held is
    // written back.
    if (gDealEdited) return 4;
    if (!gDealFileMode && gGameInProgress) {
        if (gComparisonDone && !gComparisonDealSaved) return 3;
        if (gCountingDealSaved) return 2;
        if (gPreparedGame) return 1;
        return 0;
    }
    return gDealEditState;
}

void WriteDealPlayMeanings(int occurrence, bool toFile)
{
    const int steps = std::clamp(gPlayStepsRecorded, 0, kPlayStepCount);
    Letters(occurrence, kKeyPlayMeanings, &gPlayMeanings[0][0], steps * kPlayMeaningFields, toFile);
}

void WriteDealKeys(int occurrence, bool toFile, bool fromStart)
{
    SetDealKeyText(occurrence, kKeyTitle,
                   gGameInProgress ? std::wstring() : EscapeTextForDealFile(gDealTitle, kDealTitleMaxChars), toFile);
    if (!gDealSimplified) Int(occurrence, kKeyComparison, GetComparisonCode(), toFile);
    Int(occurrence, kKeyVersion, kDealFormatVersion, toFile);
    Int(occurrence, kKeyProgramVersion, kDealProgramVersion, toFile);
    Int(occurrence, kKeyDirection, gCounterClockwise ? 1 : 0, toFile);
    // The globals follow the keys just written. Clearing gDealHasNoVersion matters to the rule
    // readers, which would otherwise take preferences as defaults for this deal.
    gDealFormatVersion = kDealFormatVersion;
    gDealProgramVersion = kDealProgramVersion;
    gDealCounterClockwise = gCounterClockwise;
    gDealHasNoVersion = false;
    Int(occurrence, kKeySimplified, gDealSimplified ? 1 : 0, toFile);
    Int(occurrence, kKeyDealer, gDealer, toFile);
    Letters(occurrence, kKeyPack, gDealtDeck, 32, toFile);
    WriteDealRules(occurrence, toFile);
    WriteAuction(occurrence, toFile, fromStart);
    WriteMelds(occurrence, toFile);
    WritePlay(occurrence, toFile, fromStart);
    WriteDealPlayMeanings(occurrence, toFile);
    WriteBidMeanings(occurrence, toFile);
    Int(occurrence, kKeyScoreNS, gGameTotalsBefore[0], toFile);
    Int(occurrence, kKeyScoreEW, gGameTotalsBefore[1], toFile);
    Int(occurrence, kKeyLitige, gPendingLitigeBefore, toFile);
    Int(occurrence, kKeyDealNumber, gDealNumber, toFile);
    Int(occurrence, kKeyDealType, gDealType, toFile);
    Int(occurrence, kKeyEditState, GetDealEditStateToWrite(), toFile);
    WriteWarnings(occurrence, toFile);
}

bool WriteDeal(int dealNumber, bool toFile, bool fromStart)
{
    // The source is redirected while the keys are composed, and must be restored before the
    // section is placed, since it is also the target when toFile is false. The section is always
    // composed as occurrence 1 of the buffer, whatever dealNumber is.
    std::wstring* previous = gCurrentTextSource;
    gDealSectionBuffer.clear();
    gCurrentTextSource = &gDealSectionBuffer;
    WriteDealKeys(1, false, fromStart);
    gCurrentTextSource = previous;
    const std::wstring section = gDealSectionBuffer;
    if (toFile)
        return ReplaceSectionText(kDealSectionName, dealNumber, gDealCount, section.c_str(), FileSource(gDealFilePath));
    if (!previous) return false;
    return ReplaceSectionText(kDealSectionName, dealNumber, -1, section.c_str(), MemorySource(*previous));
}

bool WriteDealFileHeader(bool withCurrentDeal)
{
    if (gDealFilePath.empty() || IsExampleFile(gDealFilePath)) return false;
    std::wstring text;
    LoadTextFile(gDealFilePath, text);
    const std::wstring before = text;
    WriteDealFileHeaderInto(text, withCurrentDeal);
    // A header that already holds these values counts as success and leaves the file untouched on
    // disk.
    if (text == before) return true;
    return SaveTextFile(gDealFilePath, text);
}

void WriteDealFileHeaderInto(std::wstring& text, bool withCurrentDeal)
{
    const SectionedSource source = MemorySource(text);
    auto setInt = [&](int key, int value) {
        SetSectionInt(kHeaderSectionName, 1, kDealFileHeaderKeys[key], value, source);
    };
    SetSectionString(kHeaderSectionName, 1, kDealFileHeaderKeys[kHeaderFormat], kDealFileFormatName, source);
    setInt(kHeaderVersion, kDealFormatVersion);
    if (withCurrentDeal) setInt(kHeaderCurrentDeal, gCurrentDealNumber);
    setInt(kHeaderSouthComputer, gHeaderSouthComputer);
    setInt(kHeaderAllHandsVisible, gHeaderAllHandsVisible);
    setInt(kHeaderDisplayType, gHeaderDisplayType);
    setInt(kHeaderApplyPresentation, gHeaderApplyPresentation ? 1 : 0);
    setInt(kHeaderPreparedGame, gHeaderPreparedGame ? 1 : 0);
    setInt(kHeaderAllowWarnings, gHeaderAllowWarnings ? 1 : 0);
}

void CountFirstDealOfEmptyFile()
{
    // A file that already has deals is left alone. The count is raised before the commands are
    // updated, so that they see one deal.
    if (gDealCount != 0) return;
    gDealCount = 1;
    WriteDealFileHeader(true);
    UpdateDealFileCommands();
    SetStatusMessage(20001, -1, true);
}
