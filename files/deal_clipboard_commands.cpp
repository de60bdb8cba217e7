/*
 * Carries out the user's copy, cut, delete, paste, insert and turn commands on the open deal file.
 * Deals travel as text in the deal-file format: WriteDeal and ReadDeal work on the text
 * gCurrentTextSource points to, so the helpers here redirect that pointer and put it back
 * afterwards. Commands that change the file check first that it is writable, then keep gDealCount
 * and gCurrentDealNumber in step with it and rewrite its header. The engine's deal globals serve
 * as working storage, so the deal shown has to be loaded again after a paste.
 */
#include "files/deal_clipboard_commands.h"

#include "dialogs/deal_title_dialogs.h"

#include <cstring>
#include <optional>

#include "ai/bidding/bid_meanings.h"
#include "ai/play/play_interpretation.h"
#include "dialogs/message_boxes.h"
#include "engine/deal_model.h"
#include "engine/melds.h"
#include "engine/scoring.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_mirroring.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "files/editor/deal_editor_commands.h"
#include "files/editor/deal_editor_dialog.h"
#include "files/sectioned_text.h"
#include "platform/platform.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

// Set after a cut and cleared once deals are pasted; while it is set, a plain copy asks before it
// overwrites the clipboard.
bool gClipboardHoldsCutDeal = false;

namespace {

constexpr UINT kClipboardBlockFlags = GMEM_MOVEABLE | GMEM_DDESHARE;
constexpr int kTextConfirmDelete = 30512, kTextForgetCutDeals = 30513, kTextFileFull = 30515;
constexpr int kTextSomeNotPasted = 30516, kTextNothingToPaste = 30517;

bool CheckFileWritable()
{
    return gDealFileMode && CheckCurrentFileValid(true) && !CheckCurrentFileReadOnly(true);
}

// Sets a new block holding the text (the clipboard is open); false, with
// the block freed, on any failure.
bool PutText(const std::wstring& text)
{
    // One character more than the text, for the terminating null that CF_UNICODETEXT requires.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(kClipboardBlockFlags, bytes);
    if (!block) return false;
    void* chars = GlobalLock(block);
    if (!chars) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(chars, text.c_str(), bytes);
    GlobalUnlock(block);
    // On success the system owns the block, so it must not be freed or touched from here on.
    if (!SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

// The Unicode text of the clipboard (the clipboard is open), read no further
// than its block.
std::optional<std::wstring> TakeText()
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
    // The block stays the clipboard's property: it is unlocked after the copy but not freed.
    HGLOBAL block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return std::nullopt;
    const auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
    if (!chars) return std::nullopt;
    const std::size_t capacity = GlobalSize(block) / sizeof(wchar_t);
    std::size_t n = 0;
    while (n < capacity && chars[n] != L'\0') ++n;
    std::wstring text(chars, n);
    GlobalUnlock(block);
    return text;
}

std::wstring ComposeDealAlone()
{
    std::wstring text;
    std::wstring* previous = gCurrentTextSource;
    // WriteDeal writes into this local text; the old pointer has to be back before the function
    // returns, or it would point to a destroyed string.
    gCurrentTextSource = &text;
    WriteDeal(1, false, false);
    gCurrentTextSource = previous;
    return text;
}

bool AppendDealToClipboard()
{
    if (!OpenClipboard(gMainWindow)) return false;
    // The clipboard stays open from reading to writing, so no other program can change it in
    // between. Without Unicode text nothing is written and the contents stay as they are.
    std::optional<std::wstring> text = TakeText();
    bool ok = false;
    if (text) {
        std::wstring* previous = gCurrentTextSource;
        gCurrentTextSource = &*text;
        const int count = CountSections(kDealSectionName, MemorySource(*text));
        // After 2 deals already in the text, this one is written as deal 3.
        WriteDeal(count + 1, false, false);
        gCurrentTextSource = previous;
        ok = EmptyClipboard() && PutText(*text);
    }
    CloseClipboard();
    return ok;
}

bool ReplaceClipboardWithDeal()
{
    // The text is composed before the clipboard is opened, which keeps it locked to other programs
    // for a shorter time.
    const std::wstring text = ComposeDealAlone();
    if (!OpenClipboard(gMainWindow)) return false;
    const bool ok = EmptyClipboard() && PutText(text);
    CloseClipboard();
    return ok;
}

std::optional<std::wstring> ReadClipboardText()
{
    if (!OpenClipboard(gMainWindow)) return std::nullopt;
    std::optional<std::wstring> text = TakeText();
    CloseClipboard();
    return text;
}

// The deal before which new deals go; at the last deal the user says whether
// they go before or after it. -1 when the user cancelled.
int ChooseInsertPosition()
{
    // With 5 deals, standing on deal 3 gives 3; standing on deal 5 gives 5 or 6, as the user
    // answers. An empty file gives 1 without a question.
    if (gDealCount == 0) return 1;
    if (gCurrentDealNumber < gDealCount) return gCurrentDealNumber;
    if (!ShowInsertPositionDialog()) return -1;
    return gInsertAfterLastDeal ? gCurrentDealNumber + 1 : gCurrentDealNumber;
}

}  // namespace

bool CheckDealCountLimit(int count)
{
    if (count < kMaxDealsPerFile) return true;
    ShowMessageBoxId(gMainWindow, kTextFileFull, nullptr, kBoxStyleExclamation, true);
    return false;
}

void InsertEmptyDealSection(int position)
{
    // The count and the header change only when the section was really inserted.
    if (!InsertSectionHeader(kDealSectionName, position, gDealCount, kDealSectionName, FileSource(gDealFilePath)))
        return;
    ++gDealCount;
    WriteDealFileHeader(false);
}

bool CopyDealToClipboard(bool append)
{
    // Appending requires that this program's window put the present contents there; otherwise the
    // copy replaces them.
    if (append && gMainWindow && GetClipboardOwner() == gMainWindow) return AppendDealToClipboard();
    if (!append && gClipboardHoldsCutDeal) {
        if (ShowMessageBoxId(gMainWindow, kTextForgetCutDeals, nullptr, kBoxStyleYesNo, true) != IDYES) return false;
        gClipboardHoldsCutDeal = false;
    }
    return ReplaceClipboardWithDeal();
}

void CmdDeleteDeal(bool cut, bool append)
{
    if (!CheckFileWritable()) return;
    if (!cut && ShowMessageBoxId(gMainWindow, kTextConfirmDelete, nullptr, kBoxStyleYesNo, true) != IDYES) return;
    DisarmAllDelays();
    if (cut && gDealCount > 0) {
        // Cleared first so that a second plain cut does not ask about the deals cut before. If the
        // copy fails, the flag stays clear and the deal stays in the file.
        gClipboardHoldsCutDeal = false;
        // The deal leaves the file only once it is safe on the clipboard.
        if (!CopyDealToClipboard(append)) return;
        gClipboardHoldsCutDeal = true;
    }
    if (gDealCount > 0) {
        if (!DeleteSection(kDealSectionName, gCurrentDealNumber, FileSource(gDealFilePath))) return;
        --gDealCount;
    }
    if (gDealCount == 0) {
        gCurrentDealNumber = 1;
        UpdateDealFileCommands();
        LoadCurrentFileDeal();
    } else {
        // Deleting deal 3 of 5 leaves the number at 3, now the former deal 4; deleting deal 5 of 5
        // steps back to 4.
        if (gCurrentDealNumber > gDealCount) gCurrentDealNumber = gDealCount;
        LoadCurrentFileDeal();
    }
    WriteDealFileHeader(true);
}

void CopyDealFileToClipboard()
{
    if (!gDealFileMode || !CheckCurrentFileValid(true)) return;
    HGLOBAL block = LoadTextFileToGlobal(gDealFilePath, kClipboardBlockFlags);
    if (!block) return;
    if (!OpenClipboard(gMainWindow)) {
        GlobalFree(block);
        return;
    }
    // The clipboard takes the block over only when SetClipboardData succeeds; in the other cases
    // it is still ours to free.
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    CloseClipboard();
}

int PasteDealsIntoText(const std::wstring& clipboard, std::wstring& fileText, int position, int& dealCount,
                       int& found)
{
    // A copy, since gCurrentTextSource needs text that is not const.
    std::wstring source = clipboard;
    found = std::min(CountSections(kDealSectionName, MemorySource(source)), kMaxDealsPerFile);
    std::wstring* previous = gCurrentTextSource;
    int pasted = 0;
    for (int i = 1; i <= found && dealCount < kMaxDealsPerFile; ++i) {
        gCurrentTextSource = &source;
        // Deals of a too new format are skipped but remain in found, so the caller can tell that
        // some were not pasted.
        if (GetDealKeyInt(i, kKeyVersion, false, kDealNoVersion) >= kDealTooNewVersion) continue;
        InsertSectionHeader(kDealSectionName, position, dealCount, kDealSectionName, MemorySource(fileText));
        ++dealCount;
        ReadDeal(i, false);
        // Each round reads from the clipboard text and writes to the file text, so the source is
        // switched twice. Pasted at 3, two deals become 3 and 4, and the former deal 3 becomes 5.
        gCurrentTextSource = &fileText;
        WriteDeal(position, false, false);
        ++position;
        ++pasted;
    }
    gCurrentTextSource = previous;
    return pasted;
}

void CmdPasteDeals()
{
    if (!CheckFileWritable() || !CheckDealCountLimit(gDealCount)) return;
    const int position = ChooseInsertPosition();
    if (position < 0) return;
    const std::optional<std::wstring> clipboard = ReadClipboardText();
    int found = 0, pasted = 0;
    if (clipboard) {
        HCURSOR previousCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        DisarmAllDelays();
        std::wstring fileText;
        LoadTextFile(gDealFilePath, fileText);
        // The paste counts on a copy; gDealCount follows only after the file is saved, so a failed
        // save leaves it matching the file on disk.
        int count = gDealCount;
        pasted = PasteDealsIntoText(*clipboard, fileText, position, count, found);
        // The file is rewritten once, and only when something was pasted.
        if (pasted > 0 && SaveTextFile(gDealFilePath, fileText)) {
            gDealCount = count;
            WriteDealFileHeader(false);
        } else {
            pasted = 0;
        }
        SetCursor(previousCursor);
    }
    if (found > 0 && pasted > 0) {
        gCurrentDealNumber = position;
        LoadCurrentFileDeal();
        // The cut deals are in a file now, so a later copy need not ask about them.
        gClipboardHoldsCutDeal = false;
        if (pasted < found) ShowMessageBoxId(gMainWindow, kTextSomeNotPasted, nullptr, kBoxStyleInformation, true);
    } else {
        if (found > 0) LoadCurrentFileDeal();  // the engine read clipboard deals
        ShowMessageBoxId(gMainWindow, kTextNothingToPaste, nullptr, kBoxStyleInformation, true);
    }
}

void CmdInsertNewDeal()
{
    if (!CheckFileWritable() || !CheckDealCountLimit(gDealCount)) return;
    const int position = ChooseInsertPosition();
    if (position < 0) return;
    // Nothing is inserted yet: the position is left for the editor opened below.
    gSaveAsPosition = position;
    gEditorInsertPosition = position;
    OpenDealEditor(1);
}

// Turns the deal twice: first as read again from the file, for saving, then with the moves shown
// on screen, so that the user keeps the position reached. The globals are copied out beforehand
// because ReadDeal overwrites them.
void CmdRotateDeal(bool forward)
{
    if (!CheckFileWritable()) return;
    DisarmAllDelays();
    const int playPosition = gPlayPosition, bidPosition = gBidPosition;
    const std::uint8_t bidding = gBiddingPhase, cardPlay = gCardPlayPhase;
    // The deal shown, with the moves the user made since it was loaded.
    struct Shown {
        PlayStep play[kPlayStepCount];
        BidRecord bids[kBidRecordCount];
        MeldRecord melds[4][3];
        int bidsRecorded, stepsRecorded, dealer;
        std::uint8_t biddingOver;
    } shown{};
    // The sizes come from Shown, so its arrays must keep the dimensions of the globals they
    // mirror.
    std::memcpy(shown.play, gPlayHistory, sizeof shown.play);
    std::memcpy(shown.bids, gBidRecords, sizeof shown.bids);
    std::memcpy(shown.melds, gMeldRecords, sizeof shown.melds);
    shown.bidsRecorded = gBidsRecorded, shown.stepsRecorded = gPlayStepsRecorded, shown.dealer = gDealer;
    shown.biddingOver = gBiddingOver;

    ReadDeal(gCurrentDealNumber, true);
    TurnDealOneSeat(forward);
    CmdSaveStudyPosition();

    // The study position reached is kept on the turned deal.
    std::memcpy(gPlayHistory, shown.play, sizeof shown.play);
    std::memcpy(gBidRecords, shown.bids, sizeof shown.bids);
    std::memcpy(gMeldRecords, shown.melds, sizeof shown.melds);
    gBidsRecorded = shown.bidsRecorded, gPlayStepsRecorded = shown.stepsRecorded, gDealer = shown.dealer;
    gBiddingOver = shown.biddingOver;
    // The title and totals have been through the first turn already. They are put back after the
    // second, so that it cannot alter them again.
    const std::wstring turnedTitle = gDealTitle;
    const int totals[2] = {gGameTotalsBefore[0], gGameTotalsBefore[1]};
    TurnDealOneSeat(forward);
    gDealTitle = turnedTitle;
    gGameTotalsBefore[0] = totals[0], gGameTotalsBefore[1] = totals[1];
    // Positions and phases are restored last, after the reading and both turns, and before the
    // review is positioned from them.
    gPlayPosition = playPosition, gBidPosition = bidPosition;
    gBiddingPhase = bidding, gCardPlayPhase = cardPlay;
    PositionFileDealReview();
}
