/*
 * Brings the program from process entry to its message loop and back out. StartProgram loads the
 * settings and language, offers a command-line file to a running instance, then builds the window,
 * resets the game state and sends the start-up commands; RunMessageLoop then serves messages until
 * the program quits. The steps communicate through globals, so their order matters: settings come
 * before anything that reads them, and the main window before any command sent to it.
 * ResetGameState and SendUserStartupCommands repeat parts of this sequence for a process that is
 * already running.
 */
#include "shell/startup.h"

#include <algorithm>
#include <ctime>

#include "ai/rules/rule_interpreter.h"
#include "ai/vision/kept_table_pages.h"
#include "dialogs/dialog_entries.h"
#include "display/big_buttons.h"
#include "display/main_window_placement.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "display/toolbars.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/random.h"
#include "engine/scoring.h"
#include "files/settings_notices.h"
#include "files/auto_saves.h"
#include "files/deal_file_state.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_number_boxes.h"
#include "files/recent_deal_files.h"
#include "files/special_deal_files.h"
#include "files/editor/deal_editor_commands.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "preferences/preference_dialogs.h"
#include "resources/file_access.h"
#include "resources/help_commands.h"
#include "resources/host_kind.h"
#include "resources/language_commands.h"
#include "resources/menu_texts.h"
#include "resources/number_helpers.h"
#include "resources/short_texts.h"
#include "resources/sound_support.h"
#include "resources/text_lookup.h"
#include "resources/window_placement.h"
#include "shell/command_dispatcher.h"
#include "shell/command_line.h"
#include "display/tablet_bar.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "preferences/sound_file_dialog.h"
#include "shell/gdi_resources.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/stop_request.h"

namespace {

// Compared with the version kept in the settings: an equal number means the information page is
// not due, whatever the date.
constexpr int kInfoPageVersion = 661;

// SendMessageW returns only when the command has been handled, so start-up commands run one after
// another and the caller can read their results straight away.
void SendStartupCommand(int id) { SendMessageW(gMainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0); }

void ResetShellFlags()
{
    gDealFileMode = false;
    gSwallowClick = gPressPending = gTouchPress = gTouchPressConsumed = gTouchLongPressArmed = 0;
    gHelpMode = false;
    gCaptionBarShown = false;
    gSpaceDown = false;
    gGeneralPrefsPage = 1;
    gRulePreferencesPage = 1;
}

// Commands are switched off in groups first and then enabled one by one from what is available,
// such as a saved game file. A new enabling call belongs after the group calls, or they may undo
// it.
void ResetGameFlagsAndCommands()
{
    gGameInProgress = gDealInProgress = gBiddingPhase = gCardPlayPhase = 0;
    SetStatusMessage(30100, -1, false);
    ResetGameScores();
    // The menu starts with every item enabled: only a new game is offered until
    // a game, a deal file or an interrupted game says otherwise.
    DisableNavigationCommands();
    DisableMainActionCommands();
    DisableViewCommands();
    UpdateGameMenuStates(false);
    EnableCommand(1025, false);
    EnableCommand(2000, true);
    UpdateInterruptedGameCommands();
    EnableCommand(118, GameDealsFileExists());
    EnableCommand(120, LastGameFileExists());
    RebuildRecentFilesMenu();
    EnableCommand(3207, false);
    CheckCommand(415, gKeepStatistics);
    CheckCommand(691, gTabletMode);
    EnableCommand(690, gAllowFullScreen);
}

}  // namespace

// The functions the program looked up by name on older hosts are bound directly here.
void LoadUser32Functions() {}
void LoadGdi32Functions() {}
void FreeUser32Functions() {}
void FreeGdi32Functions() {}

// No real hour or minute is 0xFFFF, so the first comparison always reports a change.
WORD gClockHourMinute[2] = {0xFFFF, 0xFFFF};

// Stores the new time whenever it answers true, so a change is reported once: a second caller
// within the same minute gets false. The hour is compared too, since 10:05 and 11:05 share a
// minute.
bool HasClockMinuteChanged()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (now.wHour == gClockHourMinute[0] && now.wMinute == gClockHourMinute[1]) return false;
    gClockHourMinute[0] = now.wHour;
    gClockHourMinute[1] = now.wMinute;
    return true;
}

void InitGlobals()
{
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    // Called for its side effect: it records the current minute, so the next true answer marks a
    // real change.
    HasClockMinuteChanged();
    gDealEditorOpen = false;
    gOpenDialogOk = gOpenNestedDialog = gOpenDialogCancel = nullptr;
    gOsClass = GetOsClass();
    gProtectExampleFiles = 1;
}

void ResetMenusAndTitle()
{
    UpdateDealNavigationCommands();
    // Free play starts from the rules the user chose, saved with the settings.
    RestoreRuleOptionsFromBackup();
    // Follows the restoring of the rules, so that the menus are updated with those rules already
    // in force.
    UpdateGameTypeMenus();
    UpdateWindowTitle();
    InitSoundSupport();
}

// Delays are disarmed first, so that none armed for the previous game is still pending once the
// state below has been cleared.
void ResetGameState()
{
    DisarmAllDelays();
    ResetShellFlags();
    ResetTabletBar();
    ResetMenusAndTitle();
    ResetGameFlagsAndCommands();
    ResetSessionStatistics();
}

void SendChooseUserAtStart()
{
    if (!gAskUserAtStart || gUserFromCommandLine) return;
    // Raised only when the user dialog is really sent; StartProgram lowers it again after the last
    // start-up command.
    gStartupCommandsRunning = 1;
    SendStartupCommand(ID_CHOOSE_USER);
}

void SendOpenCommandLineFile()
{
    if (gReopenDealFileAtStart) SendStartupCommand(ID_OPEN_COMMAND_LINE_FILE);
}

// Asks when there are no user settings, or when theirs are of version 122 or lower; version 123
// returns early. Older settings also select rule page 13 first, while a user without settings
// keeps the page already set.
void SendChooseBeloteLevel(bool commandLineFileIsPreparedGame)
{
    if (commandLineFileIsPreparedGame) return;
    if (gUserIniFound && gUserIniVersion > 122) return;
    if (gUserIniFound) gRulePreferencesPage = 13;
    SendStartupCommand(ID_CHOOSE_BELOTE_LEVEL);
}

void SendTipOfTheDay()
{
    if (gShowTipAtStart && !gCommandLineFileGiven) SendStartupCommand(ID_TIP_OF_THE_DAY);
}

void SendAdvantageSetup()
{
    if (gUserIniFoundAtLoad) return;
    if (gStartLevel != 3 && gStartLevel != 4) return;
    SendStartupCommand(ID_ADVANTAGE_DIALOG);
    // The command has finished by now, so gAdvantageLevel holds its outcome; at level 0 the window
    // is marked closed.
    if (gAdvantageLevel == 0) gAdvantageWindowOpen = false;
}

// Settings from a higher version make the page due at once; those from a lower one wait for a
// date. The threshold is gHostInfoDate unless that is earlier than the built-in date, and the day
// itself does not count, only later ones. The date is UTC, unlike the local time used for the
// clock.
bool IsInfoPageDue()
{
    if (gIniProgramVersion == kInfoPageVersion) return false;
    if (gIniProgramVersion > kInfoPageVersion) return true;
    SYSTEMTIME now{};
    GetSystemTime(&now);
    const int today = MakeDateNumber(now.wYear, now.wMonth, now.wDay);
    const int threshold = gHostInfoDate >= 20240816 ? gHostInfoDate : 20240815;
    return threshold < today;
}

void OpenInfoPageAtStart()
{
    // Nobody asked for this page: when it is not there, nothing is said.
    if (HasInternetMenu() && IsInfoPageDue() && ProgramPathExists(InternetPagePath(L"qvni.html")))
        OpenInternetPage(L"qvni.html");
}

// Same order as at the end of StartProgram, but passing false, so a prepared game on the command
// line does not suppress the level question here.
void SendUserStartupCommands()
{
    SendOpenCommandLineFile();
    SendChooseBeloteLevel(false);
    SendTipOfTheDay();
    SendAdvantageSetup();
}

bool StartProgram(HINSTANCE instance, const wchar_t* commandLineTail, int showCommand)
{
    gInstance = instance;
    gMainWindow = nullptr;
    gStartedWithOptionF = 0;
    LoadUser32Functions();
    LoadGdi32Functions();
    InitGlobals();
    InitProgramPaths();
    wchar_t tail[kCommandLineChars];
    const std::wstring given = commandLineTail ? commandLineTail : L"";
    // Keeps one place for the terminator: a longer command line is cut to kCommandLineChars - 1
    // characters, and a null one becomes empty.
    const std::size_t kept = std::min<std::size_t>(given.size(), kCommandLineChars - 1);
    given.copy(tail, kept);
    tail[kept] = L'\0';
    // The settings loader takes the user from a plain digit; hand it only the digit found.
    const int userDigit = FindCommandLineUserDigit(tail);
    const wchar_t userText[2] = {userDigit ? static_cast<wchar_t>(L'0' + userDigit) : L'\0', L'\0'};
    LoadAllSettings(userText);
    LoadChosenLanguageFile();
    ApplyLegacyLanguageUpgrade();
    ReadLanguageDirection();
    const DWORD exStyle = gRightToLeft ? static_cast<DWORD>(WS_EX_LAYOUTRTL) : 0u;
    // Comes after the settings and language are loaded but before any window class or GDI resource
    // exists, so this exit has nothing to release.
    if (HandOverToRunningInstance(kWindowClassName, tail)) return false;
    RunWindowPositionTest();
    DropMaximisedIfUnsupported();
    RegisterMainWindowClass();
    RegisterCustomControls(gInstance);
    CreateGdiResources();
    TakeStartupCommandLineFile(tail);
    // gStartedWithOptionF was cleared on entry, so it can be read here only after the command line
    // has been taken.
    gSettingsKeptByOtherInstance = gStartedWithOptionF != 0;
    gStartMaximised = gWindowMaximised;
    PresetLayout(gUserIniFound ? 1 : 0);
    if (!CreateMainWindow(exStyle)) {
        DestroyGdiResources();
        return false;
    }
    InitTouchInput();
    InitSoundFileDialogStruct();
    // VerifyRtlDrawing may clear gRightToLeft, so the requested direction is saved first; the
    // window was already created with the matching style.
    const BYTE rightToLeftAsked = gRightToLeft;
    VerifyRtlDrawing();
    // A direction the system cannot draw leaves the window laid out left to right.
    if (rightToLeftAsked && !gRightToLeft) ClearWindowRtl(gMainWindow);
    LoadShortTexts();
    LocaliseMainMenu();
    BuildPlayerNameLabels();
    PresetLayoutDefault();
    ClampMainWindowSize();
    AssignColourSlots();
    gAccelerators = LoadAcceleratorsW(gInstance, L"AccelApplication");
    CreateToolbars();
    CreateBigButtonsAndTooltips();
    LocaliseBigButtons();
    LocaliseToolbarTooltips();
    // Needs the main window, menu and toolbars in place, since it sets command states and the
    // title.
    ResetGameState();
    if (!StartTimers()) {
        DestroyGdiResources();
        return false;
    }
    if (!gUserIniFound && !gStartMaximised) SetDefaultWindowPlacement();
    // With this flag set, the window is shown at normal size before the real show state is
    // applied.
    if (gOsBugMaximise) ShowWindow(gMainWindow, SW_SHOWNORMAL);
    ShowWindow(gMainWindow, gStartMaximised ? static_cast<int>(SW_SHOWMAXIMIZED) : showCommand);
    UpdateWindow(gMainWindow);
    // The first picture is up: the computer players' scripts are read and
    // their kept tables mapped now rather than in the middle of their first
    // decisions.
    DecodeRuleScripts();
    MapKeptTablePages();
    ShowPendingSettingsNotices();
    StartInstanceLinkForMainWindow();
    LoadHtmlHelpLibrary();
    ApplyStartupInfoPlacement();
    gStartupCommandsRunning = 0;
    SyncFullScreenState();
    SendChooseUserAtStart();
    // Read before the file is opened, so the level question depends on what the command line gave
    // and not on what the opening command leaves behind.
    const bool fileIsPreparedGame = gFileFromCommandLine != 0;
    SendOpenCommandLineFile();
    SendChooseBeloteLevel(fileIsPreparedGame);
    SendTipOfTheDay();
    SendAdvantageSetup();
    gStartupCommandsRunning = 0;
    OpenInfoPageAtStart();
    return true;
}

// The test for a value above 0 ends the loop on WM_QUIT (0) and also on an error (-1), which a
// plain truth test would take for a message. Tooltips see each message before the accelerators can
// consume it.
int RunMessageLoop()
{
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        RelayMouseToTooltips(&msg);
        // A deal number being typed keeps its keys.
        if (gAccelerators && !gFocusedDealNumberEdit && TranslateAcceleratorW(gMainWindow, gAccelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// StartProgram releases its own GDI resources when it fails, so the clean-up here runs only after
// the message loop. A start that ends early, including a successful hand-over, gives exit code 0.
int WinMain(HINSTANCE instance, HINSTANCE, const wchar_t* commandLineTail, int showCommand)
{
    // From the start, so that a request during the start-up dialogs counts too.
    InstallStopRequestHandlers();
    if (!StartProgram(instance, commandLineTail, showCommand)) return 0;
    const int exitCode = RunMessageLoop();
    StopInstanceLink();
    DestroyGdiResources();
    return exitCode;
}
