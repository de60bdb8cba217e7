/*
 * Loads one deal section into the engine's globals and reads the file header that governs how the
 * file is shown. ReadDeal isolates the section, then reads it in a fixed order, because later keys
 * are checked against the rules, versions and record counts read before. Damaged values are
 * replaced or cut the deal at the last sound record, so the engine gets codes within their
 * domains. Mirroring to the user's direction of play comes after all reading. The header functions
 * set the deal count, the current number and the view options, keeping the user's own options for
 * later restoration.
 */
#include "files/deal_reader.h"

#include <algorithm>
#include <cstring>

#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/user_move_warnings.h"
#include "ai/play/play_interpretation.h"
#include "display/table_painters.h"
#include "engine/auction.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/game_lifecycle.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/card_letters.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_mirroring.h"
#include "files/deal_rules.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/text_escapes.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/command_line.h"

namespace {

constexpr int kInvalidPackText = 30519;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool InRangeOrNone(int v, int lo, int hi) { return InRange(v, lo, hi) || v == kNone; }
// Deal files hold the codes 0-31; a letter beyond is no code.
int Code(int v) { return InRange(v, 0, 31) ? v : kNone; }

int IntKey(int dealNumber, int key, bool fromFile, int defaultValue)
{
    return GetDealKeyInt(dealNumber, key, fromFile, defaultValue);
}

// Points the key access at one section copied into gDealSectionBuffer, or at
// the memory text itself for its first deal; restores the previous text.
class SectionScope {
public:
    SectionScope(int dealNumber, bool fromFile) : previous_(gCurrentTextSource)
    {
        // A section copied from a file or from further on in a text stands alone in the buffer, so
        // the readers below address it as deal 1 in memory: deal 7 of a file is read as deal 1 of
        // the buffer. A nested scope for deal 1 in memory copies nothing and keeps reading the
        // same text.
        if (fromFile || dealNumber != 1) {
            const SectionedSource source =
                fromFile ? FileSource(gDealFilePath) : MemorySource(previous_ ? *previous_ : empty_);
            gDealSectionBuffer = ReadSectionText(kDealSectionName, dealNumber, source);
            gCurrentTextSource = &gDealSectionBuffer;
        }
    }
    // Restoring in the destructor also covers early returns. The previous text must outlive the
    // scope.
    ~SectionScope() { gCurrentTextSource = previous_; }

private:
    std::wstring* previous_;
    std::wstring empty_;
};

void ReadTitle()
{
    std::wstring title = GetDealKeyText(1, kKeyTitle, false);
    // The limit applies to the text as stored, before its escapes are resolved.
    if (title.size() > kDealTitleMaxChars) title.resize(kDealTitleMaxChars);
    gDealTitle = UnescapeTextFromDealFile(title);
}

void ReadVersions()
{
    // A missing version is remembered as such in gDealHasNoVersion. ReadAuction needs the number
    // to know how many letters a bid takes.
    gDealFormatVersion = IntKey(1, kKeyVersion, false, kDealNoVersion);
    gDealProgramVersion = IntKey(1, kKeyProgramVersion, false, 110);
    gDealCounterClockwise = IntKey(1, kKeyDirection, false, 1) != 0;
    gDealSimplified = IntKey(1, kKeySimplified, false, 0) != 0;
    gDealHasNoVersion = gDealFormatVersion == kDealNoVersion;
}

void ReadPack()
{
    const int dealer = IntKey(1, kKeyDealer, false, 0);
    gDealer = InRange(dealer, 0, 3) ? dealer : 0;
    GetDealKeyLetters(1, kKeyPack, false);
    int pack[32];
    // A card still at -1 after decoding becomes kNone through Code, which leaves a pack that
    // ReplaceInvalidPack then judges.
    for (int& card : pack) card = -1;
    DecodeLettersToCards(pack, 32);
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = Code(pack[i]);
}

// The bid records read, normalised; the index of the first record outside
// its domain, or count when all are sound. The record after the last sound
// one is the bid being started: only its fields are kept in their domains.
int CheckBidRecords(int count)
{
    int sound = 0;
    while (sound < count) {
        BidRecord& r = gBidRecords[sound];
        // A value outside its range counts as no value before the record is judged, so it alone
        // does not condemn a bid that needs none.
        if (!InRange(r.value, kBidValueFirst, kBidValueLast)) r.value = kNone;
        if (!IsValidPlayer(r.player) || !IsBidRecordValid(r.code, r.value)) break;
        ++sound;
    }
    // Written even when all records are sound, so count must not exceed kBidRecordCount - 1.
    // ReadAuction limits it to that.
    BidRecord& started = gBidRecords[sound];
    if (!InRange(started.value, kBidValueFirst, kBidValueLast)) started.value = kNone;
    if (!IsValidPlayer(started.player)) started.player = 0;
    // The end marker is kept although it lies outside the bid codes; any other unknown code
    // becomes a pass.
    if (!InRange(started.code, 0, kBidValueLast) && started.code != kBidEndMarker) started.code = kBidPass;
    return sound;
}

// False when a damaged bid record cut the auction.
bool ReadAuction()
{
    gBiddingPhase = IntKey(1, kKeyBiddingPhase, false, 1) != 0;
    gCardPlayPhase = IntKey(1, kKeyCardPlayPhase, false, 0) != 0;
    // The two phases exclude each other, and card play wins when a file sets both.
    if (gCardPlayPhase) gBiddingPhase = 0;

    GetDealKeyLetters(1, kKeyBids, false);
    const int letters = static_cast<int>(gLetterBuffer.size());
    int values[kBidRecordCount * 3];
    // The array starts from the current records, so each element has a value before the decoder
    // runs.
    for (int i = 0; i < kBidRecordCount; ++i) {
        values[i * 3] = gBidRecords[i].player;
        values[i * 3 + 1] = gBidRecords[i].code;
        values[i * 3 + 2] = gBidRecords[i].value;
    }
    int recorded;
    if (gDealFormatVersion < 103) {
        // Older deals store two letters a bid, player and code, and the third field is filled with
        // kNone. The last group is the bid being started and is not counted: 12 letters make 6
        // groups and 5 recorded bids.
        recorded = std::min(std::max(letters / 2 - 1, 0), kBidRecordCount - 1);
        DecodeLetterGroupsPadded(values, recorded + 1, 2, 1, kNone);
    } else {
        // With three letters a bid, the same 12 letters make 4 groups and 3 recorded bids.
        recorded = std::min(std::max(letters / 3 - 1, 0), kBidRecordCount - 1);
        DecodeLettersToCards(values, kBidRecordCount * 3);
    }
    for (int i = 0; i < kBidRecordCount; ++i)
        gBidRecords[i] = {Code(values[i * 3]), Code(values[i * 3 + 1]), Code(values[i * 3 + 2])};
    gBidsRecorded = CheckBidRecords(recorded);
    gBidReplayLimit = gBidsRecorded;
    // Clamped against the checked count, so the replay position cannot lie beyond the cut.
    gBidPosition = std::clamp(IntKey(1, kKeyBidPosition, false, 0), 0, gBidsRecorded);
    return gBidsRecorded == recorded;
}

// The index of the first play step outside its domain, or count.
int CheckPlaySteps(int count)
{
    for (int i = 0; i < count; ++i) {
        const PlayStep& s = gPlayHistory[i];
        // Steps go in fives, four cards and one closing step, so indexes 4, 9, 14 and so on have
        // no card to check. Their player and flags are checked all the same.
        const bool closing = i % 5 == 4;
        if (!IsValidPlayer(s.player) || s.flags > 3) return i;
        if (!closing && !IsValidSuitAndSlot(s.suit, s.slot)) return i;
    }
    return count;
}

// The first first-trick position whose meld records are outside their domain,
// or kPlayStepCount when all are sound. Empty records (type none) carry no checked fields.
int CheckMeldRecords()
{
    for (int p = 0; p < 4; ++p)
        for (const MeldRecord& r : gMeldRecords[p]) {
            if (r.type == kMeldNone) continue;
            if (!IsValidPlayer(r.player) || !InRange(r.type, 0, kMeldCarreDouble) || !InRange(r.topIndex, 0, 7) ||
                !InRange(r.suit, 0, 3))
                return p;
        }
    return kPlayStepCount;
}

void ReadMelds()
{
    GetDealKeyLetters(1, kKeyMelds, false);
    const int letters = static_cast<int>(gLetterBuffer.size());
    if (letters == 0) return;
    int values[48];
    // Four positions of three records with four fields make 48 values; the copies both ways depend
    // on this layout.
    static_assert(sizeof values == sizeof gMeldRecords, "12 records of 4 fields");
    std::memcpy(values, gMeldRecords, sizeof values);
    if (letters >= 48) DecodeLettersToCards(values, 48);
    else DecodeLetterGroupsPadded(values, 4, 8, 4, kNone);
    for (int& v : values) v = Code(v);
    std::memcpy(gMeldRecords, values, sizeof values);
}

void ReadPlay()
{
    GetDealKeyLetters(1, kKeyPlay, false);
    const int letters = static_cast<int>(gLetterBuffer.size());
    int values[kPlayStepCount * 4];
    for (int i = 0; i < kPlayStepCount; ++i) {
        const PlayStep& s = gPlayHistory[i];
        values[i * 4] = s.player, values[i * 4 + 1] = s.suit, values[i * 4 + 2] = s.slot;
        values[i * 4 + 3] = static_cast<int>(s.flags);
    }
    DecodeLettersToCards(values, kPlayStepCount * 4);
    for (int i = 0; i < kPlayStepCount; ++i)
        gPlayHistory[i] = {Code(values[i * 4]), Code(values[i * 4 + 1]), Code(values[i * 4 + 2]),
                           static_cast<std::uint32_t>(Code(values[i * 4 + 3]))};
    // As in the auction, the last group is the step being started: 88 letters are 22 groups and 21
    // recorded steps, four whole tricks and one card.
    const int recorded = std::min(std::max(letters / 4 - 1, 0), kPlayStepCount);
    int sound = CheckPlaySteps(recorded);
    // Melds belong to the first trick: a damaged one cuts the play before it.
    sound = std::min(sound, CheckMeldRecords());
    // Positions not reached keep no melds: a play cut at 2 empties positions 2 and 3.
    for (int p = sound; p < 4; ++p)
        for (MeldRecord& r : gMeldRecords[p]) r = {kNoPlayer, kMeldNone, 0, 0};
    gPlayStepsRecorded = sound;
    // A full history has no step being started, and its index would be past the end.
    if (sound < kPlayStepCount) {
        // The step being started keeps only values of its fields' domains.
        PlayStep& s = gPlayHistory[sound];
        if (!IsValidPlayer(s.player)) s.player = kNone;
        if (!InRangeOrNone(s.suit, 0, 3)) s.suit = kNone;
        if (!InRangeOrNone(s.slot, 0, 9)) s.slot = kNone;
        if (s.flags > 3) s.flags = 0;
    }
    gPlayReplayLimit = gPlayStepsRecorded;
    gPlayPosition = std::clamp(IntKey(1, kKeyPlayPosition, false, 0), 0, gPlayStepsRecorded);
    // Recorded steps prove the bidding over even when the phase key says otherwise.
    gBiddingOver = gCardPlayPhase || gPlayStepsRecorded > 0;
}

// Records of `per` letters decoded into records of `width` values, padded
// with 25 or cut; at most count records.
void ReadAnnotations(int key, int count, int width, int* values)
{
    GetDealKeyLetters(1, key, false);
    // The letters per record follow from the text's length, so count must be at least 1, which
    // both callers check first. For 4 records of width 5, 16 letters give 4 each and one padded
    // value; 24 give 6 each and one is cut.
    const int per = static_cast<int>(gLetterBuffer.size()) / count;
    if (per == width) DecodeLettersToCards(values, count * width);
    else if (per < width) DecodeLetterGroupsPadded(values, count, per, width - per, kNone);
    else DecodeLetterGroupsCut(values, count, per, per - width);
    for (int i = 0; i < count * width; ++i) values[i] = Code(values[i]);
}

void ReadBidMeanings()
{
    if (!IsCoinchee() || gBidsRecorded < 1) return;
    ReadAnnotations(kKeyBidMeanings, gBidsRecorded, kBidMeaningFields, &gBidMeanings[0][0]);
    // Each field has its own range of codes (kind, trumps, aces, tens, request).
    static constexpr int kFieldMax[kBidMeaningFields] = {19, 19, 9, 5, 14};
    // Code allows up to 31, more than these fields do. A negative test is not needed, since Code
    // has already reduced each value to 0-31 or kNone.
    for (int b = 0; b < gBidsRecorded; ++b)
        for (int f = 0; f < kBidMeaningFields; ++f)
            if (gBidMeanings[b][f] != kNone && gBidMeanings[b][f] > kFieldMax[f]) gBidMeanings[b][f] = kNone;
}

void ReadScores()
{
    gGameTotalsBefore[0] = IntKey(1, kKeyScoreNS, false, 0);
    gGameTotalsBefore[1] = IntKey(1, kKeyScoreEW, false, 0);
    gPendingLitigeBefore = IntKey(1, kKeyLitige, false, 0);
    // Points in dispute carry over only in the classic game with the dispute rule, so the rules
    // must be read before the scores.
    if (!(gRuleBeloteType.current == kClassique && gRuleDisputeClassic.current)) gPendingLitigeBefore = 0;
    // Kept at 1 or more, so that the clamp's bounds stay in order. With 8 deals a game, a stored
    // 12 becomes 8.
    const int dealsPerGame = std::max(1, gRuleDealsPerGame.current);
    gDealNumber = std::clamp(IntKey(1, kKeyDealNumber, false, 1), 1, dealsPerGame);
}

void ReadStateAndWarnings()
{
    const int type = IntKey(1, kKeyDealType, false, 0);
    gDealType = InRange(type, 0, 4) ? type : 0;
    const int edit = IntKey(1, kKeyEditState, false, 0);
    gDealEditState = InRange(edit, 0, 4) ? edit : 0;
    gDealEdited = gDealEditState == 4;

    const int bidIndex = IntKey(1, kKeyWarnedBidIndex, false, -1);
    // With no bid recorded the upper bound is -1, nothing is in range and the index becomes -1.
    // Both warned indexes depend on the final counts, so this follows the cutting of auction and
    // play.
    gWarnedBidIndex = InRange(bidIndex, 0, gBidsRecorded - 1) ? bidIndex : -1;
    const int bidCode = IntKey(1, kKeyWarnedBidCode, false, kNone);
    gWarnedBidCode = InRangeOrNone(bidCode, 0, kBidValueLast) ? bidCode : kNone;
    const int bidLevel = IntKey(1, kKeyWarnedBidLevel, false, kNone);
    gWarnedBidLevel = InRangeOrNone(bidLevel, kBidValueFirst, kBidValueLast) ? bidLevel : kNone;
    const int bidGravity = IntKey(1, kKeyWarnedBidGravity, false, 0);
    gWarnedBidGravity = InRange(bidGravity, 0, 3) ? bidGravity : 0;
    const int cardStep = IntKey(1, kKeyWarnedCardStep, false, -1);
    gWarnedCardStep = InRange(cardStep, 0, gPlayStepsRecorded - 1) ? cardStep : -1;
    const int cardSuit = IntKey(1, kKeyWarnedCardSuit, false, kNone);
    gWarnedCardSuit = InRangeOrNone(cardSuit, 0, 3) ? cardSuit : kNone;
    const int cardSlot = IntKey(1, kKeyWarnedCardSlot, false, kNone);
    gWarnedCardSlot = InRangeOrNone(cardSlot, 0, 9) ? cardSlot : kNone;
    const int cardGravity = IntKey(1, kKeyWarnedCardGravity, false, 0);
    gWarnedCardGravity = InRange(cardGravity, 0, 3) ? cardGravity : 0;
}

// A pack that is not the 32 cards once each: the engine's replacement and a
// deal positioned before its first bid, titled with the reason.
void ReplaceInvalidPack()
{
    // A result of zero means a sound pack, and the deal is left alone.
    if (!ValidateDeck(gDealtDeck)) return;
    gDealer = 0;
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    // Record 0 is the bid being started. The replacement is made before ReadDeal mirrors the deal,
    // so East still becomes West when the directions differ.
    gBidRecords[0] = {kEast, kBidPass, kNone};
    gBidsRecorded = gBidPosition = gBidReplayLimit = 0;
    gPlayStepsRecorded = gPlayPosition = gPlayReplayLimit = 0;
    gBiddingOver = 0;
    // Nothing was bid or played in the replacement: no move carries a warning.
    gWarnedBidIndex = gWarnedCardStep = -1;
    gWarnedBidCode = gWarnedBidLevel = gWarnedCardSuit = gWarnedCardSlot = kNone;
    gWarnedBidGravity = gWarnedCardGravity = 0;
    std::wstring title = TextOf(kInvalidPackText);
    // One carriage return is removed outright; the control characters left are handled by the next
    // call.
    const std::size_t cr = title.find(L'\r');
    if (cr != std::wstring::npos) title.erase(cr, 1);
    ControlCharsToSpaces(title);
    gDealTitle = title;
}

void ShowTitleInStatus()
{
    // Works on a copy, since gDealTitle keeps its control characters for other uses.
    std::wstring shown = gDealTitle;
    ControlCharsToSpaces(shown);
    CopyTextBounded(gDealTitleForStatus, 256, shown.c_str());
}

}  // namespace

void ReadDealPlayMeanings(int dealNumber, bool fromFile)
{
    SectionScope scope(dealNumber, fromFile);
    // The step count must come from the deal already read. Returning at zero also keeps
    // ReadAnnotations from dividing by zero.
    if (gPlayStepsRecorded < 1) return;
    ReadAnnotations(kKeyPlayMeanings, gPlayStepsRecorded, kPlayMeaningFields, &gPlayMeanings[0][0]);
    NotePlayMeaningsWritten();
}

void ReadDeal(int dealNumber, bool fromFile)
{
    SectionScope scope(dealNumber, fromFile);
    ReadTitle();
    ReadVersions();
    ReadPack();
    ReadDealBeloteAndGameType(1, false);
    // The rules come before the scores, which check the dispute points and the deal number against
    // them.
    ReadDealRules(1, false);
    const bool auctionWhole = ReadAuction();
    ReadMelds();
    ReadPlay();
    // An auction cut short leaves no play to follow.
    if (!auctionWhole) {
        // With the steps at zero, the play meanings read next are skipped as well.
        gPlayStepsRecorded = gPlayPosition = gPlayReplayLimit = 0;
        gBiddingOver = 0;
        gCardPlayPhase = 0;
        gBiddingPhase = 1;
    }
    ReadDealPlayMeanings(1, false);
    ReadBidMeanings();
    ReadScores();
    ReadStateAndWarnings();
    // Comes after the warnings, which it resets, and before mirroring, so the replacement deal is
    // mirrored like any other.
    ReplaceInvalidPack();
    // Last of the changes to the deal, so it covers the checked records and the final title in one
    // pass.
    if (gDealCounterClockwise != gCounterClockwise) MirrorDirectionOfPlay();
    ShowTitleInStatus();
}

bool CheckDealFileHeader(const std::wstring& path)
{
    // The header is the first section: only its text is searched.
    const std::wstring header = ReadSectionText(kHeaderSectionName, 1, FileSource(path));
    const SectionedSource source = ReadOnlySource(header.c_str());
    std::wstring format = GetSectionString(kHeaderSectionName, 1, kDealFileHeaderKeys[kHeaderFormat], L"", source);
    if (format.size() > 49) format.resize(49);
    const int version = GetSectionInt(kHeaderSectionName, 1, kDealFileHeaderKeys[kHeaderVersion], 99, source);
    const bool rightFormat = format == kDealFileFormatName;
    // Set only for the right format name, so the caller can tell a newer deal file from a file of
    // another kind; both return false.
    gDealFileTooNew = rightFormat && version >= kDealTooNewVersion;
    return rightFormat && version < kDealTooNewVersion;
}

void ApplyFilePresentation()
{
    // A header value of -1 means the file does not say, and the user's setting stays.
    if (gHeaderSouthComputer != -1) gStudySouthComputer = gHeaderSouthComputer != 0;
    if (gHeaderAllHandsVisible != -1) gStudyAllHandsVisible = gHeaderAllHandsVisible != 0;
    if (gHeaderDisplayType != -1) gStudyInfoPanelMode = gHeaderDisplayType;
}

void RestoreUserStudyViewOptions()
{
    // Only options the header overrode are put back, so this must run while the header values of
    // that file are still in place. A change the user made to the other options is kept.
    if (gHeaderSouthComputer != -1) gStudySouthComputer = gStudyViewBackup.southComputer;
    if (gHeaderAllHandsVisible != -1) gStudyAllHandsVisible = gStudyViewBackup.allHandsVisible;
    if (gHeaderDisplayType != -1) gStudyInfoPanelMode = gStudyViewBackup.infoPanelMode;
}

namespace {

void ReadDealFileHeaderFrom(const SectionedSource& whole, bool useStoredCurrent, int knownCount)
{
    // A negative knownCount makes the sections be counted here; a caller that has the number saves
    // that pass.
    gDealCount = std::min(knownCount >= 0 ? knownCount : CountSections(kDealSectionName, whole), kMaxDealsPerFile);
    const std::wstring header = ReadSectionText(kHeaderSectionName, 1, whole);
    const SectionedSource source = ReadOnlySource(header.c_str());
    auto key = [&](int k, int defaultValue) {
        return GetSectionInt(kHeaderSectionName, 1, kDealFileHeaderKeys[k], defaultValue, source);
    };
    if (gCommandLineDealNumber >= 1) gCurrentDealNumber = std::min(gDealCount, gCommandLineDealNumber);
    else if (useStoredCurrent) gCurrentDealNumber = std::min(gDealCount, key(kHeaderCurrentDeal, 1));
    else gCurrentDealNumber = 1;
    // A file without deals gives 0 above, as does a stored number of 0; the current number is
    // still at least 1.
    if (gCurrentDealNumber < 1) gCurrentDealNumber = 1;

    // Values beyond an option's range count as not given, so a damaged header leaves the user's
    // view alone.
    auto viewOption = [](int v, int hi) { return v >= -1 && v <= hi ? v : -1; };
    gHeaderSouthComputer = viewOption(key(kHeaderSouthComputer, -1), 1);
    gHeaderAllHandsVisible = viewOption(key(kHeaderAllHandsVisible, -1), 1);
    gHeaderDisplayType = viewOption(key(kHeaderDisplayType, -1), 2);
    gHeaderApplyPresentation = key(kHeaderApplyPresentation, 1) != 0;
    gHeaderPreparedGame = key(kHeaderPreparedGame, 0) != 0;
    gHeaderAllowWarnings = key(kHeaderAllowWarnings, 0) != 0 ? 1 : 0;

    // The backup must precede ApplyFilePresentation, or it would hold the file's options instead
    // of the user's.
    gStudyViewBackup = {gStudySouthComputer, gStudyAllHandsVisible, gStudyInfoPanelMode};
    ApplyFilePresentation();

    const std::wstring first = ReadSectionText(kDealSectionName, 1, whole);
    // A first section with no version key, or with version 0, counts as no deal.
    gFileHasNoDeal =
        GetSectionInt(kDealSectionName, 1, DealKeyName(kKeyVersion), 0, ReadOnlySource(first.c_str())) == 0;
}

}  // namespace

void ReadDealFileHeader(bool useStoredCurrent, int knownCount)
{
    ReadDealFileHeaderFrom(FileSource(gDealFilePath), useStoredCurrent, knownCount);
}

// Reads the given text directly, without touching gCurrentTextSource or the deal file path.
void ReadDealFileHeaderFromText(const std::wstring& text, bool useStoredCurrent, int knownCount)
{
    ReadDealFileHeaderFrom(ReadOnlySource(text.c_str()), useStoredCurrent, knownCount);
}
