/*
 * Plays the deals of a file as a game. OfferPreparedGame settles whether the pending file is
 * played or studied, StartPreparedGame takes the options from deal 1 and posts the start command,
 * and LoadPreparedGameDeal supplies the dealer, title and pack of a deal. EndPreparedGame puts the
 * saved options back and notes where to take the file up again. Reading a deal temporarily points
 * gCurrentTextSource at gDealSectionBuffer, and the previous source must be restored afterwards.
 */
#include "files/prepared_games.h"

#include "dialogs/dialog_entries.h"
#include "dialogs/message_boxes.h"
#include "display/table_painters.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/engine_commands.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "files/card_letters.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_mirroring.h"
#include "files/deal_reader.h"
#include "files/deal_rules.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "files/text_escapes.h"
#include "shell/command_line.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

bool gFileIsPreparedGame = false;
// Together with a known path, this keeps the command that returns to the prepared game enabled
// after the game has ended.
bool gPreparedGameEnded = false;
std::wstring gPreparedGamePath;
// Takes precedence over gPreparedFromDealMode when both are set.
bool gPreparedSingleDealMode = false;
int gPreparedSingleDeal = 1;
bool gPreparedFromDealMode = false;
int gPreparedFromDeal = 1;
int gPreparedUserHand = 0;
bool gPreparedFromCommandLine = false;
int gPreparedFileDealCount = 0;
bool gPreparedGameDialogOpen = false;

namespace {
constexpr int kInvalidPackText = 30519;
constexpr int kOpenImpossibleText = 30501;

bool HeaderMarksPreparedGame(const std::wstring& path)
{
    return GetSectionInt(kHeaderSectionName, 1, kDealFileHeaderKeys[kHeaderPreparedGame], 0, FileSource(path)) != 0;
}
}  // namespace

int OfferPreparedGame()
{
    gFileIsPreparedGame = HeaderMarksPreparedGame(gPendingOpenPath) && !IsAutomaticDealFile(gPendingOpenPath);
    if (!gFileIsPreparedGame) return 2;
    if (gReopenDealFileAtStart && !gOpeningCommandLineFile) return 2;
    // A negative number settles the answer without the dialog: -3 gives 1, and -1, for example,
    // gives 2.
    if (gCommandLineDealNumber < 0) return gCommandLineDealNumber == -3 ? 1 : 2;
    // A file handed over by another instance may come while a dialog is open.
    CloseOpenDialogs();
    ShowPreparedGameDialog();
    // The file may have gone or changed while the dialog was open.
    if (gDealFileKind != 0 && !CheckDealFileHeader(gPendingOpenPath)) {
        ShowMessageBoxId(gMainWindow, kOpenImpossibleText, nullptr, kBoxStyleExclamation, true);
        gDealFileKind = 0;
    }
    return gDealFileKind;
}

void StartPreparedGame()
{
    if (gDealFileMode) CloseDealFile();
    gDealFilePath = gPendingOpenPath;
    // The key readers take their text from gCurrentTextSource. The buffer holds a single deal, so
    // the key calls use number 1 whatever the deal's number in the file.
    std::wstring* previous = gCurrentTextSource;
    gDealSectionBuffer = ReadSectionText(kDealSectionName, 1, FileSource(gDealFilePath));
    gCurrentTextSource = &gDealSectionBuffer;
    gDealFormatVersion = GetDealKeyInt(1, kKeyVersion, false, kDealNoVersion);
    gDealHasNoVersion = gDealFormatVersion == kDealNoVersion;
    gDealSimplified = GetDealKeyInt(1, kKeySimplified, false, 0) != 0;
    ReadDealBeloteAndGameType(1, false);
    if (gUsePreparedGameRules) ReadDealRules(1, false);
    gCurrentTextSource = previous;
    // Set after ReadDealRules so that these two values win over the file's rules. The number of
    // deals is at least 1, even if gDealCount is 0.
    gRuleGameType.current = 1;
    gRuleDealsPerGame.current = gPreparedSingleDealMode ? 1 : std::max(1, gDealCount);
    gPreparedGamePath = gDealFilePath;
    UpdateGameTypeMenus();
    UpdateWindowTitle();
    RedrawRulesIndicator();
    PostMainCommand(ID_START_PREPARED_GAME);
}

void LoadPreparedGameDeal()
{
    if (gPreparedGamePath.empty()) {
        ShuffleAndChooseDealer();
        return;
    }
    int deal = gDealNumber;
    // In from-deal mode, a start at deal 4 with 2 deals played gives deal 6. Without either mode
    // gDealNumber is used as it stands.
    if (gPreparedSingleDealMode) deal = gPreparedSingleDeal;
    else if (gPreparedFromDealMode) deal = gPreparedFromDeal + gDealsPlayedInGame;
    gDealNumber = deal;
    std::wstring* previous = gCurrentTextSource;
    gDealSectionBuffer = ReadSectionText(kDealSectionName, deal, FileSource(gPreparedGamePath));
    gCurrentTextSource = &gDealSectionBuffer;
    // Stands in for a missing or invalid dealer: the player after the present dealer, or South
    // when there is none.
    const int fallback = IsValidPlayer(gDealer) ? GetNextPlayer(gDealer) : kSouth;
    int dealer = GetDealKeyInt(1, kKeyDealer, false, fallback);
    if (!IsValidPlayer(dealer)) dealer = fallback;
    // A file without a direction counts as 1. If the file's direction differs from the table's,
    // the dealer's seat is mirrored.
    if ((GetDealKeyInt(1, kKeyDirection, false, 1) != 0) != gCounterClockwise) dealer = MirrorSeat(dealer);
    const std::wstring title = GetDealKeyText(1, kKeyTitle, false);
    // The title is the part in braces: "A{Bc}D" gives "Bc". Without a closing brace the rest of
    // the text is taken; "{}" or a final "{" leaves the title empty.
    const std::size_t open = title.find(L'{');
    gDealTitle.clear();
    if (open != std::wstring::npos && open + 1 < title.size() && title[open + 1] != L'}') {
        const std::size_t close = title.find(L'}', open + 1);
        gDealTitle = UnescapeTextFromDealFile(title.substr(open + 1, close == std::wstring::npos ? std::wstring::npos
                                                                                                  : close - open - 1));
    }
    // The letters must be fetched while the source still points at the buffer;
    // DecodeLettersToCards turns them into cards further down.
    GetDealKeyLetters(1, kKeyPack, false);
    gCurrentTextSource = previous;
    int pack[32];
    for (int& c : pack) c = -1;
    DecodeLettersToCards(pack, 32);
    // Values outside 0 to 31 become -1, the mark of an empty place, before ValidateDeck looks at
    // the deck.
    for (int i = 0; i < 32; ++i) gDealtDeck[i] = pack[i] >= 0 && pack[i] < 32 ? pack[i] : -1;
    if (ValidateDeck(gDealtDeck)) ShowMessageBoxId(gMainWindow, kInvalidPackText, nullptr, kBoxStyleExclamation, true);
    // The chosen hand is brought to South by turning the dealer, not by reordering the pack. If
    // the user takes the hand of the player after South, the dealer moves back one seat. This
    // follows the mirroring, so the turn is made in the table's own direction.
    if (gPreparedUserHand == 2) dealer = GetPartner(dealer);
    else if (gPreparedUserHand != 0)
        dealer = gPreparedUserHand == GetNextPlayer(kSouth) ? GetPreviousPlayer(dealer) : GetNextPlayer(dealer);
    gDealer = dealer;
}

void EndPreparedGame()
{
    if (!gPreparedGame) return;
    gPreparedGame = 0;
    gPreparedGameEnded = true;
    // While ID_NEW_GAME is disabled, both starting points move to where play stopped. At deal 5
    // they become 6 if ID_CONTINUE_GAME is enabled, otherwise 5.
    if (!IsCommandEnabled(ID_NEW_GAME)) {
        const int at = IsCommandEnabled(ID_CONTINUE_GAME) ? gDealNumber + 1 : gDealNumber;
        gPreparedSingleDeal = gPreparedFromDeal = at;
    }
    // The options come back before the menus, title and rules indicator are refreshed, so that
    // these show the restored values.
    RestoreRuleOptionsFromBackup();
    UpdateGameTypeMenus();
    UpdateWindowTitle();
    RedrawRulesIndicator();
}

void UpdatePreparedGameCommand()
{
    EnableCommand(ID_BACK_TO_PREPARED_GAME, gPreparedGame || (gPreparedGameEnded && !gPreparedGamePath.empty()));
}
