// Pages 18-20 of the General preferences: sounds and voices on or off, the
// file of each sound event, and the voice of each player with the files of
// its words. The lists hold the working copies ("label TAB file").
#include "dialogs/message_boxes.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/system/sound.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "preferences/sound_file_dialog.h"
#include "preferences/voice_words.h"
#include "resources/host_kind.h"
#include "resources/short_texts.h"
#include "resources/sound_playback.h"
#include "resources/sound_support.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <algorithm>
#include <string>

// The tab stops are in pixels from the list's left edge. PlaceColumn works them out whenever a
// list is filled, and the draw handlers read them, so a list must be filled before its lines are
// drawn in columns.
int gSoundListTabStop = 0, gVoiceListTabStop = 0, gVoiceWordListTabStop = 0;
// The line chosen in the word list, kept outside the control because FillWordList empties and
// refills that list for another seat and then selects this line again.
int gSelectedVoiceWord = 0;
// The word now being said while all the words play in turn (1 to 31), or -1 when no such run is
// going on. PlayWord, VoicesTimer and command 7008 look at it before they go on to a next word.
int gVoiceSequenceWord = -1;
// The file whose end VoicesTimer waits for; an empty path makes the timer do nothing.
wchar_t gVoiceFilePath[kPathChars] = {};

namespace {

constexpr int kSoundList = 6950, kVoiceList = 7000, kWordList = 7009;
constexpr UINT_PTR kVoiceTimer = 3;
// Indexed by sound slot: FillSoundList asks for a label for each slot below kSoundSlotCount, so a
// new slot needs an entry here too.
constexpr int kSoundLabelIds[20] = {42650, 42651, 42652, 42720, 42721, 42722, 42723, 42724, 42725, 42726,
                                    42727, 42728, 42729, 42660, 42661, 42662, 42663, 42664, 42665, 42666};

// ---- Lines of "label TAB file" ----
std::wstring LineText(HWND dialog, int list, int index) {
    // The list box answers LB_ERR (-1) for an index it does not have, such as the -1 of "no
    // selection"; the text is then empty.
    int length = static_cast<int>(SendDlgItemMessageW(dialog, list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length < 0) return {};
    // LB_GETTEXT also writes the closing null, so the buffer has one character more than the
    // length and is cut back afterwards.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendDlgItemMessageW(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Gives what follows the first tab: "Label\tC:\a.wav" yields "C:\a.wav". A line without a tab or
// an index without a line yields an empty text, which callers take as "no file".
std::wstring LineFile(HWND dialog, int list, int index) {
    std::wstring text = LineText(dialog, list, index);
    std::size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

// Returns -1 when nothing is selected; callers that need a line number raise that to 0.
int Selected(HWND dialog, int list) { return static_cast<int>(SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0)); }
void Select(HWND dialog, int list, int index) { SendDlgItemMessageW(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

// A list box cannot change a line in place, so the line is deleted and inserted again at the same
// index. Deleting the selected line drops the selection, which is why callers call Select
// afterwards.
void ReplaceLine(HWND dialog, int list, int index, const std::wstring& text) {
    SendDlgItemMessageW(dialog, list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendDlgItemMessageW(dialog, list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

// The line number doubles as slot, seat or word number, so the lines must stay in the order in
// which they are added; a sorting list box would break that.
void AddLine(HWND dialog, int list, const std::wstring& text) {
    SendDlgItemMessageW(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The width of a text in the dialog's font.
int TextWidth(HWND dialog, const std::wstring& text) {
    // The device context serves only for measuring. It must be released with the same window it
    // was obtained from, hence the same choice of window below.
    HDC dc = GetDC(gMainWindow != nullptr ? gMainWindow : dialog);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(gMainWindow != nullptr ? gMainWindow : dialog, dc);
    return size.cx;
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[300] = {};
    GetDlgItemTextW(dialog, id, text, 300);
    return text;
}

// The second column starts past the widest label and the header, and its header moves there.
int PlaceColumn(HWND dialog, int list, int header, int secondHeader, int widest) {
    // With a widest label of 80 pixels, a header of 60 and a gap of 15, the tab is 95. For a list
    // reaching from 10 to 310, the first header then ends at 105 and the second runs from 107 to
    // the list's right edge.
    int tab = std::max(widest, TextWidth(dialog, ItemText(dialog, header))) + TextWidth(dialog, L"     ");
    RECT r{}, first{}, h{};
    GetChildRect(GetDlgItem(dialog, list), &r);
    GetChildRect(GetDlgItem(dialog, header), &first);
    GetChildRect(GetDlgItem(dialog, secondHeader), &h);
    // The first header ends where the second begins, so that neither hides the other.
    MoveWindow(GetDlgItem(dialog, header), first.left, first.top, r.left + tab - first.left, first.bottom - first.top, TRUE);
    MoveWindow(GetDlgItem(dialog, secondHeader), r.left + tab + 2, h.top, r.right - (r.left + tab + 2), h.bottom - h.top, TRUE);
    return tab;
}

// ---- 18 "Effets sonores" ----
void EffectsLoad(HWND dialog) {
    EnableItem(dialog, 6900, gHasWaveOut);
    EnableItem(dialog, 6901, gHasWaveOut);
}

void EffectsSave(HWND dialog) {
    // The menu command is set only when SaveBoundControl returns true, and its check mark is taken
    // from the variable after the save, so the two steps cannot be swapped.
    if (SaveBoundControl(dialog, 6900)) CheckCommand(116, gSoundsOn);
    if (SaveBoundControl(dialog, 6901)) CheckCommand(117, gVoicesOn);
    SaveBoundControl(dialog, 6902);
}

// ---- 19 "Sons" ----
std::wstring SoundLabel(int slot) {
    // The section is chosen again on each call because VoicesTexts selects another one, and
    // LoadSectionText takes no section of its own.
    SelectTextSection(L"[Sounds preferences]");
    wchar_t text[50] = {};
    LoadSectionText(text, 50, kSoundLabelIds[slot]);
    return text;
}

// Must run after the selection or the selected line has changed. Without a file only the button
// that chooses one stays enabled; listening and stopping need wave output as well.
void UpdateSoundButtons(HWND dialog) {
    bool file = !LineFile(dialog, kSoundList, Selected(dialog, kSoundList)).empty();
    EnableItem(dialog, 6951, true);
    EnableItem(dialog, 6952, file);
    EnableItem(dialog, 6953, file && gHasWaveOut);
    EnableItem(dialog, 6954, file && gHasWaveOut);
}

// Expects kSoundSlotCount entries in files. Clearing the list loses the selection, so callers
// select a line again after it.
void FillSoundList(HWND dialog, const std::wstring* files) {
    ClearListBox(dialog, kSoundList);
    int widest = 0;
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        std::wstring label = SoundLabel(slot);
        widest = std::max(widest, TextWidth(dialog, label));
        AddLine(dialog, kSoundList, label + L"\t" + files[slot]);
    }
    gSoundListTabStop = PlaceColumn(dialog, kSoundList, 6970, 6971, widest);
}

void SoundsTexts(HWND) {
    // The patterns stand twice: once in the visible description and once, between backslashes, as
    // the part that filters.
    std::wstring filter = TextOf(42612) + L" (*.wav; *.mid; *.mp3)\\*.wav; *.mid; *.mp3\\" + TextOf(41017) + L" (*.*)\\*.*\\";
    CopyTextBounded(gSoundFileFilter[1], 300, filter.c_str());
}

void SoundsLoad(HWND dialog) {
    FillSoundList(dialog, gSoundFiles);
    Select(dialog, kSoundList, 0);
    UpdateSoundButtons(dialog);
}

// Playing is left to command 6958, posted so that it runs after the present handler has returned.
// It looks up the selected line only then, so a selection changed in between decides what is
// heard.
void ListenToSound(HWND dialog) {
    StopSound();
    PostMessageW(dialog, WM_COMMAND, 6958, 0);
}

void ModifySound(HWND dialog) {
    StopSound();
    int slot = std::max(0, Selected(dialog, kSoundList));
    std::wstring title = TextOf(42611).substr(0, 516) + gLabelColon + L" " + SoundLabel(slot);
    CopyTextBounded(gSoundFileDialogTitle, kSoundFileChars, title.c_str());
    // A cancelled dialog leaves the line and the Apply button as they were; the focus goes back to
    // the list in both cases.
    if (ShowSoundFileDialog(dialog, 1)) {
        ReplaceLine(dialog, kSoundList, slot, SoundLabel(slot) + L"\t" + gSoundFileDialogFile);
        Select(dialog, kSoundList, slot);
        UpdateSoundButtons(dialog);
        EnableGeneralApply(dialog, true);
    }
    SetFocus(GetDlgItem(dialog, kSoundList));
}

void SoundsCommand(HWND dialog, int id, WPARAM wParam) {
    // Taken before the switch because cases below empty the list or replace the line, after which
    // the control no longer knows its selection.
    int slot = std::max(0, Selected(dialog, kSoundList));
    switch (id) {
    case kSoundList:
        // Box 6957 decides whether moving through the list plays the sounds; when it is not
        // checked, a sound still playing from the earlier line is stopped.
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            UpdateSoundButtons(dialog);
            if (IsChecked(dialog, 6957)) ListenToSound(dialog);
            else StopSound();
        } else if (HIWORD(wParam) == LBN_DBLCLK) {
            // The first click of a double click may have changed the selection and started a
            // sound, so it is silenced before the dialog opens.
            StopSound();
            ModifySound(dialog);
        }
        break;
    case 6951: ModifySound(dialog); break;
    case 6952:
        StopSound();
        // The tab stays although the file is gone: the line keeps its form, LineFile returns an
        // empty text and SoundsSave stores that as "no file".
        ReplaceLine(dialog, kSoundList, slot, SoundLabel(slot) + L"\t");
        Select(dialog, kSoundList, slot);
        UpdateSoundButtons(dialog);
        EnableGeneralApply(dialog, true);
        SetFocus(GetDlgItem(dialog, kSoundList));
        break;
    case 6953: ListenToSound(dialog); break;
    case 6954: StopSound(); break;
    case 6955: {
        StopSound();
        TestMciSoundPlayback();
        std::wstring defaults[kSoundSlotCount];
        for (int s = 0; s < kSoundSlotCount; ++s) defaults[s] = DefaultSoundFile(s);
        // The defaults go into the list only; gSoundFiles changes when SoundsSave runs. The slot
        // saved above brings the selection back after the refill.
        FillSoundList(dialog, defaults);
        Select(dialog, kSoundList, slot);
        UpdateSoundButtons(dialog);
        EnableGeneralApply(dialog, true);
        break;
    }
    // SoundsDrawItem reads this box each time it draws, so a repaint is enough to switch the
    // display.
    case 6956: InvalidateRect(GetDlgItem(dialog, kSoundList), nullptr, TRUE); break;
    case 6957:
        if (IsChecked(dialog, 6957)) ListenToSound(dialog);
        else StopSound();
        break;
    case 6958: {
        std::wstring file = LineFile(dialog, kSoundList, slot);
        if (!file.empty()) PlaySoundAsync(dialog, file.c_str());
        break;
    }
    default: break;
    }
}

void SoundsSave(HWND dialog) {
    SaveBoundControl(dialog, 6956);
    SaveBoundControl(dialog, 6957);
    // Copies the file column back by line number; until this point the edits exist only in the
    // list box.
    for (int slot = 0; slot < kSoundSlotCount; ++slot) gSoundFiles[slot] = LineFile(dialog, kSoundList, slot);
}

bool SoundsDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
    // False tells the caller that the item belongs to another control.
    if (item->CtlID != static_cast<UINT>(kSoundList)) return false;
    DrawOwnerListItem(item, gSoundListTabStop, !IsChecked(dialog, 6956), 0);
    return true;
}

void SoundsActivated(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kSoundList), nullptr, FALSE); }

// ---- 20 "Voix" ----
int SelectedSeat(HWND dialog) { return std::max(0, Selected(dialog, kVoiceList)); }
// The file column of the voice list holds a prefix, not a file: drive, folder and name up to and
// including the underscore, such as "C:\V\low_".
std::wstring SeatPrefix(HWND dialog) { return LineFile(dialog, kVoiceList, SelectedSeat(dialog)); }

void UpdateVoiceButtons(HWND dialog) {
    bool prefix = !SeatPrefix(dialog).empty();
    EnableItem(dialog, 7001, true);
    EnableItem(dialog, 7002, prefix);
    EnableItem(dialog, 7003, prefix && gHasWaveOut);
    EnableItem(dialog, 7004, prefix && gHasWaveOut);
}

// Builds the files from the prefix of the selected seat, so the seat must be selected in the voice
// list before this is called.
void FillWordList(HWND dialog) {
    ClearListBox(dialog, kWordList);
    std::wstring prefix = SeatPrefix(dialog);
    // Without a prefix the list shows example names only. They are not meant to be played:
    // ListenToVoice checks the seat's prefix first, not these lines.
    if (prefix.empty()) {
        wchar_t example[30] = {};
        LoadText(example, 30, 42909);
        prefix = std::wstring(example) + L"_";
    }
    int widest = 0;
    for (int word = 0; word < kVoiceWordCount; ++word) {
        std::wstring label = VoiceWordLabel(word, 30);
        widest = std::max(widest, TextWidth(dialog, label));
        // Word 0 stands for all the words and gets a wildcard. The others are one ahead of
        // kProgramWords: word 1 with prefix "C:\V\low_" gives "C:\V\low_Passe.wav".
        AddLine(dialog, kWordList, label + L"\t" + prefix + (word == 0 ? L"*.wav" : std::wstring(kProgramWords[word - 1]) + L".wav"));
    }
    gVoiceWordListTabStop = PlaceColumn(dialog, kWordList, 7022, 7010, widest);
    Select(dialog, kWordList, gSelectedVoiceWord);
}

void FillVoiceList(HWND dialog, const std::wstring* prefixes) {
    ClearListBox(dialog, kVoiceList);
    int widest = 0;
    for (int seat = 0; seat < 4; ++seat) {
        widest = std::max(widest, TextWidth(dialog, gPlayerNames[seat]));
        AddLine(dialog, kVoiceList, gPlayerNames[seat] + L"\t" + prefixes[seat]);
    }
    gVoiceListTabStop = PlaceColumn(dialog, kVoiceList, 7020, 7021, widest);
}

void VoicesTexts(HWND dialog) {
    // Only .wav files are offered besides "all files", since VoicePrefixOf refuses other
    // extensions.
    std::wstring filter = TextOf(42612) + L" (*.wav)\\*.wav;\\" + TextOf(41017) + L" (*.*)\\*.*\\";
    CopyTextBounded(gSoundFileFilter[0], 300, filter.c_str());
    SelectTextSection(L"[Voices preferences]");
    SetDlgItemTextW(dialog, 7010, (SectionTextOf(42907) + L"_*.wav").c_str());
}

void VoicesLoad(HWND dialog) {
    gVoiceSequenceWord = -1;
    // Order matters here: FillWordList selects gSelectedVoiceWord and reads the prefix of the
    // selected seat, so both must be set before it runs.
    gSelectedVoiceWord = 0;
    FillVoiceList(dialog, gPlayerVoicePrefixes);
    Select(dialog, kVoiceList, 0);
    FillWordList(dialog);
    UpdateVoiceButtons(dialog);
}

// Setting the sequence to -1 also disarms what is still in the message queue: a late timer message
// returns at once, and a late command 7008 plays nothing. That holds even with a null dialog, when
// no timer can be killed.
void StopVoices(HWND dialog) {
    PlaySoundW(nullptr, nullptr, SND_PURGE);
    gVoiceSequenceWord = -1;
    if (dialog != nullptr) KillTimer(dialog, kVoiceTimer);
}

// Plays one word of the list. During a run through all the words it also prepares the next step:
// the timer waits for the end of a file that plays, and a file that cannot be played is skipped.
void PlayWord(HWND dialog, int word) {
    PlaySoundW(nullptr, nullptr, SND_PURGE);
    std::wstring file = LineFile(dialog, kWordList, word);
    // SND_NODEFAULT keeps the system's default sound from replacing a missing file.
    bool plays = !file.empty() && PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    if (gVoiceSequenceWord < 0) return;
    if (plays) {
        CopyTextBounded(gVoiceFilePath, kPathChars, file.c_str());
        // The first look comes after 300 ms; VoicesTimer then looks again every 50 ms while the
        // file is still playing.
        SetTimer(dialog, kVoiceTimer, 300, nullptr);
    } else {
        gVoiceFilePath[0] = 0;
        // Posted rather than called, so that a long row of missing files does not nest one
        // PlayWord in another, and the user can still stop the run in between.
        PostMessageW(dialog, WM_COMMAND, 7008, 0);
    }
}

void ListenToVoice(HWND dialog) {
    if (SeatPrefix(dialog).empty()) {
        StopVoices(dialog);
        return;
    }
    int word = std::max(0, Selected(dialog, kWordList));
    // The line for all the words starts a run at word 1; another line plays just its own word and
    // ends the run, if one was going on.
    gVoiceSequenceWord = word == 0 ? 1 : -1;
    PlayWord(dialog, word == 0 ? 1 : word);
}

void ListenOrStop(HWND dialog) {
    if (IsChecked(dialog, 7007)) ListenToVoice(dialog);
    else StopVoices(dialog);
}

// A voice file is a prefix, an underscore, a word and ".wav".
bool VoicePrefixOf(const std::wstring& path, std::wstring& prefix) {
    PathParts parts = SplitPath(path);
    // The cut is at the first underscore, so "C:\V\low_Passe.wav" gives "C:\V\low_". The
    // underscore is kept because FillWordList appends the word directly. On a false return prefix
    // is left untouched.
    std::size_t underscore = parts.name.find(L'_');
    if (parts.extension != L".wav" || underscore == std::wstring::npos) return false;
    prefix = parts.drive + parts.folder + parts.name.substr(0, underscore + 1);
    return true;
}

void ModifyVoice(HWND dialog) {
    StopVoices(dialog);
    int seat = SelectedSeat(dialog);
    wchar_t head[517] = {};
    LoadText(head, 517, 42908);
    std::wstring title = std::wstring(head) + gLabelColon + L" " + gPlayerNames[seat];
    CopyTextBounded(gSoundFileDialogTitle, kSoundFileChars, title.c_str());
    if (ShowSoundFileDialog(dialog, 0)) {
        std::wstring prefix;
        // Choosing the file of one word is enough to set the voice for all of them, since only the
        // prefix is kept. A name that does not have the expected form brings a message and changes
        // nothing.
        if (VoicePrefixOf(gSoundFileDialogFile, prefix)) {
            ReplaceLine(dialog, kVoiceList, seat, gPlayerNames[seat] + L"\t" + prefix);
            EnableGeneralApply(dialog, true);
        } else {
            ShowMessageBoxId(dialog, 30520, gProductName.c_str(), 0x30, false);
        }
    }
    // The selection must be back before the next two calls, as both read the prefix of the
    // selected seat.
    Select(dialog, kVoiceList, seat);
    FillWordList(dialog);
    UpdateVoiceButtons(dialog);
}

void VoicesCommand(HWND dialog, int id, WPARAM wParam) {
    int seat = SelectedSeat(dialog);
    switch (id) {
    case kVoiceList:
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            UpdateVoiceButtons(dialog);
            // The words' files follow the seat, so they are rebuilt before ListenOrStop takes a
            // path from the word list.
            FillWordList(dialog);
            ListenOrStop(dialog);
        } else if (HIWORD(wParam) == LBN_DBLCLK) {
            StopVoices(dialog);
            ModifyVoice(dialog);
        }
        break;
    case kWordList:
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            gSelectedVoiceWord = std::max(0, Selected(dialog, kWordList));
            ListenOrStop(dialog);
        }
        break;
    case 7001: ModifyVoice(dialog); break;
    case 7002:
        StopVoices(dialog);
        ReplaceLine(dialog, kVoiceList, seat, gPlayerNames[seat] + L"\t");
        Select(dialog, kVoiceList, seat);
        FillWordList(dialog);
        UpdateVoiceButtons(dialog);
        EnableGeneralApply(dialog, true);
        break;
    case 7003: ListenToVoice(dialog); break;
    case 7004: StopVoices(dialog); break;
    case 7005: {
        StopVoices(dialog);
        TestMciSoundPlayback();
        std::wstring defaults[4];
        for (int s = 0; s < 4; ++s) defaults[s] = DefaultVoicePrefix(s);
        // Refilling loses the seat's selection; it is restored from the number taken at the top,
        // before the words are built from it.
        FillVoiceList(dialog, defaults);
        Select(dialog, kVoiceList, seat);
        FillWordList(dialog);
        UpdateVoiceButtons(dialog);
        EnableGeneralApply(dialog, true);
        break;
    }
    case 7006:
        // VoicesDrawItem reads box 7006 for both lists, so both are repainted.
        InvalidateRect(GetDlgItem(dialog, kVoiceList), nullptr, TRUE);
        InvalidateRect(GetDlgItem(dialog, kWordList), nullptr, TRUE);
        break;
    case 7007: ListenOrStop(dialog); break;
    case 7008:
        // Posted when a word has ended or could not be played. From 30 the run goes on to 31, the
        // last word; at 31 it ends with -1. A message that arrives after StopVoices finds -1 and
        // also ends here.
        if (gVoiceSequenceWord >= 1 && gVoiceSequenceWord < 31) {
            ++gVoiceSequenceWord;
            PlayWord(dialog, gVoiceSequenceWord);
        } else {
            gVoiceSequenceWord = -1;
        }
        break;
    default: break;
    }
}

// The end of a voice: a start with SND_NOSTOP fails while the previous plays.
void VoicesTimer(HWND dialog, UINT_PTR id) {
    if (id != kVoiceTimer || gVoiceSequenceWord < 0 || gVoiceFilePath[0] == 0) return;
    // The timer is used as a single shot: it is stopped here and set again only if the voice is
    // still playing.
    KillTimer(dialog, kVoiceTimer);
    if (!PlaySoundW(gVoiceFilePath, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP)) {
        SetTimer(dialog, kVoiceTimer, 50, nullptr);
        return;
    }
    // The trial start succeeded, so the same file has begun again; it is cut off at once, or the
    // word would be heard twice, and the run moves on.
    PlaySoundW(nullptr, nullptr, SND_PURGE);
    PostMessageW(dialog, WM_COMMAND, 7008, 0);
}

void VoicesSave(HWND dialog) {
    SaveBoundControl(dialog, 7006);
    SaveBoundControl(dialog, 7007);
    // The line number is the seat number, and the text after the tab is the prefix that
    // DefaultVoicePrefix or the chooser supplied.
    for (int seat = 0; seat < 4; ++seat) gPlayerVoicePrefixes[seat] = LineFile(dialog, kVoiceList, seat);
}

bool VoicesDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
    bool nameOnly = !IsChecked(dialog, 7006);
    if (item->CtlID == static_cast<UINT>(kVoiceList)) {
        DrawOwnerListItem(item, gVoiceListTabStop, nameOnly, 1 << 20);
        return true;
    }
    if (item->CtlID == static_cast<UINT>(kWordList)) {
        // The last argument tells real files (1) from the example names shown for a seat without a
        // prefix (0).
        DrawOwnerListItem(item, gVoiceWordListTabStop, nameOnly, SeatPrefix(dialog).empty() ? 0 : 1);
        return true;
    }
    return false;
}

void VoicesActivated(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kWordList), nullptr, FALSE); }

// Found by page number less 18, so the entries must stay in page order.
const GeneralPageOps kSoundPages[3] = {
    {.load = EffectsLoad, .save = EffectsSave},
    {.texts = SoundsTexts, .load = SoundsLoad, .save = SoundsSave, .command = SoundsCommand, .drawItem = SoundsDrawItem,
     .activated = SoundsActivated},
    {.texts = VoicesTexts, .load = VoicesLoad, .save = VoicesSave, .command = VoicesCommand, .drawItem = VoicesDrawItem,
     .timer = VoicesTimer, .activated = VoicesActivated},
};

}  // namespace

void StopSoundPages(HWND dialog) {
    StopSound();
    // A run through the words would go on by itself through its timer and posted commands, so it
    // has to be ended explicitly.
    if (gVoiceSequenceWord >= 0) StopVoices(dialog);
}

// Page 19 gives entry 1; a page outside 18 to 20 gives null, which the caller has to expect.
const GeneralPageOps* SoundPageOps(int page) { return page >= 18 && page <= 20 ? &kSoundPages[page - 18] : nullptr; }
