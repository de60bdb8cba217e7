// The rows of the global settings file "quorvin.ini" and of the user files
// "quorvin<n>.ini", in write order.
#include "files/settings_table.h"

#include <cwchar>

#include "dialogs/statistics.h"
#include "files/deal_file_state.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/host_kind.h"

// The position of a name is its section index, and SelectSettingsSection relies on it: for user
// files older than version 108 it selects nothing from index 4 on, so "PREFERENCES" must stay at 3
// and "LANGAGE" at 4. "TYPE OS" has no rows in the tables below but holds its place in this count.
// The names are also the text between the brackets in the files, so a changed spelling would leave
// the keys of existing files unread.
const wchar_t* const kSettingsSectionNames[kSettingsSectionCount] = {
    L"UTILISATEURS", L"TYPE OS", L"BUGS OS", L"PREFERENCES", L"LANGAGE", L"FICHIERS DE DONNES",
    L"MODE ETUDE", L"AFFICHAGE", L"COULEURS", L"COULEURS TABLETTE", L"FICHIERS", L"AUTO",
    L"ACCESSIBILITE", L"JEU", L"NOMS", L"CARTES", L"RYTHME", L"SONS", L"VOIX", L"MARQUE",
    L"STATISTIQUES", L"ENCHERES", L"ANNONCES", L"JEU DE LA CARTE", L"STRATEGIE"};

// The comparison is exact, case and accents included. A null or unknown name gives -1: on reading,
// the section selected before then stays in force, but on writing the index goes straight into the
// names above, so a section row must use a name from that list.
int SettingsSectionIndex(const wchar_t* name) {
    for (int i = 0; i < kSettingsSectionCount; ++i)
        if (name && std::wcscmp(kSettingsSectionNames[i], name) == 0) return i;
    return -1;
}

namespace {

// ---- Row builders ----
SettingRow Section(const wchar_t* name) { return {.key = name, .kind = kSettingSection}; }
// Stands for a section whose keys are not listed here: the walk hands its name to ReadRuleSection
// or WriteRuleSection, which go through kRuleOptionTable. It still selects the section or writes
// its header as a plain section row does.
SettingRow RuleSection(const wchar_t* name) { return {.key = name, .kind = kSettingRuleSection}; }
// firstRun serves when no user file was found, upgrade when one was found without this key:
// "Sélection couleur" is off on a first run but on for such a file. In the user table the rows
// above "xDim" get firstRun in both cases.
SettingRow Bool(const wchar_t* key, bool* target, int firstRun, int upgrade) {
    return {.key = key, .kind = kSettingBool, .target = target, .defaultValue = firstRun, .upgradeDefault = upgrade};
}
SettingRow Bool(const wchar_t* key, bool* target, int value) { return Bool(key, target, value, value); }
// As with Bool: "Nombre donnes sauvées" is 20 on a first run and 50 when an existing file lacks
// the key.
SettingRow Int(const wchar_t* key, int* target, int firstRun, int upgrade) {
    return {.key = key, .kind = kSettingInt, .target = target, .defaultValue = firstRun, .upgradeDefault = upgrade};
}
SettingRow Int(const wchar_t* key, int* target, int value) { return Int(key, target, value, value); }
// ReadRow applies the limits to int rows alone, to the default as well as to a value from the
// file: 250 for "Nombre donnes sauvées" becomes 99. WriteRow does not apply them, so a value
// changed while the program runs is written as it stands.
SettingRow Clamped(SettingRow row, int minValue, int maxValue) {
    row.minValue = minValue;
    row.maxValue = maxValue;
    return row;
}
// A COLORREF holds blue, green and red from the high byte to the low one, so 0x0000FF is red and
// 0x800000 dark blue; the file holds it as a decimal number, 8388608 for the latter. The fallback
// goes to ExactColourOr together with the default, not with a colour read from the file. It is
// wider than COLORREF so that -1 can mean none while 0, black, remains usable.
SettingRow Colour(const wchar_t* key, COLORREF* target, COLORREF value, long long fallback = -1) {
    SettingRow row{.key = key, .kind = kSettingInt, .target = target};
    row.defaultValue = row.upgradeDefault = static_cast<int>(value);
    row.fallbackColour = fallback;
    return row;
}
// chars counts the terminator, so chars - 1 characters are kept and the rest is cut. Without a
// default text a missing key gives an empty string.
SettingRow Text(const wchar_t* key, std::wstring* target, int chars, const wchar_t* defaultText = nullptr) {
    return {.key = key, .kind = kSettingText, .target = target, .textChars = chars, .defaultText = defaultText};
}
// The macros are expanded on reading and put back on writing, so a stored path under the program
// or data folder follows that folder when it moves. A missing key gives an empty path unless
// WithTextDefault adds one.
SettingRow Path(const wchar_t* key, std::wstring* target) {
    return {.key = key, .kind = kSettingPath, .target = target, .textChars = kPathChars};
}
// target must point to the first of at least count strings, since ReadRow and WriteRow step
// through them. User names are numbered from 1, recent files from 0: "Fichier 0" is
// gRecentFiles[0]. Text and path rows alone are walked as a series; a row of another kind would
// ignore the count.
SettingRow Series(SettingRow row, int count, int firstIndex) {
    row.seriesCount = count;
    row.firstIndex = firstIndex;
    return row;
}
// compute replaces both fixed defaults and is called when the row is reached, even if the key
// turns out to be present. It may use variables filled by rows above it, but not by rows below,
// which have not been read yet.
SettingRow WithDefault(SettingRow row, int (*compute)()) {
    row.dynamicDefault = compute;
    return row;
}
// The computed text takes the place of defaultText; it is cut to the row's length and, for a path,
// goes through macro expansion like a stored one.
SettingRow WithTextDefault(SettingRow row, std::wstring (*compute)()) {
    row.dynamicTextDefault = compute;
    return row;
}
// There is no target: the value goes to the delay slot and is fetched from there for writing. A
// value of 15 means one and a half seconds. The slot numbers do not follow the order of the rows.
SettingRow Delay(const wchar_t* key, int slot, int tenths) {
    return {.key = key, .kind = kSettingDelay, .defaultValue = tenths, .upgradeDefault = tenths, .slot = slot};
}
// Either function may be null, and that side is then skipped. The key may be null when the
// functions do not use it: such a row runs a step at a fixed point of the walk, as among the
// statistics.
SettingRow Custom(const wchar_t* key, void (*read)(const SettingRow&), void (*write)(const SettingRow&)) {
    return {.key = key, .kind = kSettingCustom, .customRead = read, .customWrite = write};
}
// The key is still taken from the file but is left out when the file is next written. "Répertoire
// fichier langage" is one: ApplyUserMigrations moves its value to the recent folders for versions
// before 121.
SettingRow ReadOnly(SettingRow row) {
    row.readOnly = true;
    return row;
}
// The row is skipped on reading, which is what allows a null target. It then needs a constant or a
// source to write.
SettingRow WriteOnly(SettingRow row) {
    row.writeOnly = true;
    return row;
}
// source must have the type of the row's kind, bool for Bool and int for Int, since WriteRow casts
// it back. "Personnel" loads the last session's state into one variable and stores this session's
// from another, so that IsMovedMyDealsPath can compare the two.
SettingRow WrittenFrom(SettingRow row, const void* source) {
    row.writeSource = source;
    return row;
}
// The constant must not be negative, as a negative number means none, and it counts for int rows
// alone. It goes before a source given by WrittenFrom.
SettingRow WrittenAs(SettingRow row, int constant) {
    row.writeConstant = constant;
    return row;
}

// ---- Defaults that depend on the host or on what was read before ----
int OnHostKinds1And2() { return (gHostKind == 1 || gHostKind == 2) ? 1 : 0; }
int OnHostKind1() { return gHostKind == 1 ? 1 : 0; }
int OnHostKind2() { return gHostKind == 2 ? 1 : 0; }
int TooltipMaxLineDefault() { return OnHostKinds1And2() ? 60 : 0; }
// Used when the file lacks "Autoriser plein écran": a file with full screen on is taken to allow
// it, otherwise ApplyUserMigrations would switch the mode off. The key is looked up directly
// because its own row comes later and gFullScreen is not filled yet. Both keys must stay in the
// same section for this.
int FullScreenAsRead() { return ReadSettingsIntValue(L"Mode plein écran", 0) != 0 ? 1 : 0; }
// The desktop bar follows the table: a file with its own table colour and no bar colour gets the
// same for both. The table rows must stay above the bar rows for this and the next three defaults.
int DesktopBarColourDefault() { return static_cast<int>(gTableColourByMode[0]); }
int DesktopBarTextColourDefault() { return static_cast<int>(gTableTextColourByMode[0]); }
int DesktopUseBarBackgroundDefault() { return gUseTableBackgroundByMode[0] ? 1 : 0; }
std::wstring DesktopBarBackgroundFileDefault() { return gTableBackgroundFileByMode[0]; }
// gProgramFolder must end with a separator, as the name is joined on directly. The full path holds
// no macro, so expansion leaves it alone; writing turns the folder into "<quorvin>".
std::wstring TabletTableBackgroundDefault() { return gProgramFolder + L"Fonds\\fond_vert.bmp"; }
std::wstring TabletBorderBackgroundDefault() { return gProgramFolder + L"Fonds\\fond_ocre.bmp"; }
std::wstring TabletBarBackgroundDefault() { return gProgramFolder + L"Fonds\\marbre_brun.bmp"; }
// Uses the level after its limits were applied; a negative level opens the window as well.
int AdvantageWindowOpenDefault() { return gAdvantageLevel != 0 ? 1 : 0; }
int ApplyZoomDefault() { return gScreenSizeClassAtLoad == 4 ? 1 : 0; }
// The 200 given in the row is not used, since a computed default goes first. ApplyUserMigrations
// repeats these numbers for a factor out of range, so the two must be changed together.
int ZoomFactorDefault() { return gScreenSizeClassAtLoad < 4 ? 150 : 200; }
int DrawsDefault() {
    if (!gUserIniFound) return 0;
    int userWins = gStatGamesWonUser[0] + gStatGamesWonUser[1];
    int computerWins = gStatGamesWonComputer[0] + gStatGamesWonComputer[1];
    // With 30 wins for the user, 27 for the computer, and 12 and 10 comparisons won, 30 - 12 - 10
    // gives 8 draws. The win and comparison rows and EqualiseStatisticsRow must therefore come
    // before "Total Nulles".
    return (userWins > computerWins ? userWins : computerWins) - gStatComparisonsWon[0] - gStatComparisonsWon[1];
}
// "Total Parties" is read one row earlier; a file without a count of compared games takes all its
// games as compared.
int ComparedGamesDefault() { return gStatGames; }
// The totals of older versions are mended as they are read.
void EqualiseStatisticsRow(const SettingRow&) { EqualiseOldStatisticsTotals(); }
// Placed after the last statistics row, so that the totals have all been read. The row has no
// write function, so a save stores the variables as they are.
void FixStatisticsRow(const SettingRow&)
{
    ClearUnusedComparisonStatistics();
    RescaleComputerStatistics();
}

// ---- The colour keys of one display mode ----
#define QV_COLOUR_ROWS(m, border, bar, barText, editor, editorText, score, useBg)                                 \
    Colour(L"Couleur table", &gTableColourByMode[m], 0x009700, 0x008000),                                       \
        Colour(L"Couleur texte table", &gTableTextColourByMode[m], 0x00FFFF),                                   \
        Colour(L"Couleur bordure", &gBorderColourByMode[m], border, 0xC0C0C0),                                   \
        Colour(L"Couleur texte bordure", &gBorderTextColourByMode[m], 0), bar, barText,                          \
        Colour(L"Couleur éditeur", &gEditorColourByMode[m], editor, 0x808000), editorText,                       \
        Colour(L"Couleur sélection", &gSelectionColourByMode[m], 0x00FF00),                                      \
        Colour(L"Couleur texte sélection", &gSelectionTextColourByMode[m], 0),                                   \
        Colour(L"Couleur info-bulle tactile", &gTouchTooltipColourByMode[m], 0xFFA6FF, 0xFF00FF),                \
        Colour(L"Couleur fond marque", &gScorePanelColourByMode[m], score),                                      \
        Colour(L"Couleur gagne partie", &gGameWonColourByMode[m], 0xFFFF00),                                     \
        Bool(L"Utiliser fond table", &gUseTableBackgroundByMode[m], useBg)

}  // namespace

// The fixed defaults are the same for a first run and an upgrade, so gUserIniFound, which belongs
// to the user files, has no influence here. The "BUGS OS" defaults follow gHostKind, which must be
// known before the table is read. "Aide Chm" is not final: ReadGlobalSettings turns it off on
// Windows after the rows.
const SettingRow kGlobalSettingRows[] = {
    Section(L"UTILISATEURS"),
    WrittenAs(Int(L"Version", &gGlobalIniVersion, 100), 127),
    WrittenAs(Int(L"Quorvin", &gIniProgramVersion, 100), 661),
    Custom(L"Utilisateur", ReadCurrentUserSetting, WriteCurrentUserSetting),
    Int(L"Choisir utilisateur", &gAskUserAtStart, 0),
    Series(Text(L"Nom utilisateur", gUserNames, kUserNameChars), kUserCount, 1),
    Section(L"BUGS OS"),
    WithDefault(Bool(L"Y position", &gOsBugYPosition, 0), OnHostKind1),
    WithDefault(Bool(L"Maximisation", &gOsBugMaximise, 0), OnHostKind2),
    WithDefault(Bool(L"Info-bulle clic", &gOsBugTooltipClick, 0), OnHostKind1),
    WithDefault(Bool(L"Info-bulle barre", &gOsBugTooltipBar, 0), OnHostKinds1And2),
    WithDefault(Int(L"Info-bulle max ligne", &gOsBugTooltipMaxLine, 0), TooltipMaxLineDefault),
    WithDefault(Bool(L"Aide Hlp", &gOsBugHelpHlp, 0), OnHostKinds1And2),
    WithDefault(Bool(L"Aide Chm", &gOsBugHelpChm, 0), OnHostKinds1And2),
};
// Counted from the array itself, so an added row is walked without further change.
const int kGlobalSettingRowCount = sizeof kGlobalSettingRows / sizeof kGlobalSettingRows[0];

// The order is part of the behaviour, not just the layout of the file. "Version" comes before the
// sections that are chosen by it, and "Personnel" precedes the paths, whose expansion uses it.
// "xDim" decides whether a user file counts as found, so a row above it cannot have a separate
// upgrade default. Computed defaults need their sources above them, as the advantage level before
// its window. "JEU DE LA CARTE" stands right before "STRATEGIE" because old files keep the
// strategy keys there.
const SettingRow kUserSettingRows[] = {
    Section(L"PREFERENCES"),
    WrittenAs(Int(L"Version", &gUserIniVersion, 100), 127),
    WriteOnly(WrittenAs(Int(L"Quorvin", nullptr, 0), 661)),
    WrittenFrom(Bool(L"Personnel", &gPersonalFolderLastSession, 0), &gPersonalFolderInUse),
    Bool(L"Aide volet ouvert", &gHelpPaneOpen, 1),
    Int(L"xRatio", &gWindowWidthPercent, 80),
    Int(L"yRatio", &gWindowHeightPercent, 80),
    Int(L"xDim", &gWindowWidth, 0),
    Int(L"yDim", &gWindowHeight, 0),
    Int(L"xPos", &gWindowX, 0),
    Int(L"yPos", &gWindowY, 0),
    Int(L"xDimTraAide", &gHelpAuxWidth, 0),
    Int(L"yDimTraAide", &gHelpAuxHeight, 0),
    Bool(L"Maximisée", &gWindowMaximised, 1),

    Section(L"LANGAGE"),
    Bool(L"Utiliser langage personnalisé", &gLanguageFileInUse, 0),
    Path(L"Langage personnalisé", &gLanguageFilePath),
    Bool(L"Voir chemin fichier langage", &gShowLanguageFilePath, 0),
    Series(Path(L"Dossier", gLanguageRecentFolders), kLanguageRecentFolderCount, 0),
    ReadOnly(Path(L"Répertoire fichier langage", &gLanguageFolder)),

    Section(L"FICHIERS DE DONNES"),
    Custom(L"Paquet utilisateur", ReadUserPackSetting, WriteUserPackSetting),
    WrittenFrom(Bool(L"Jouer donnes fichier", &gReopenDealFileAtStart, 0), &gDealFileMode),
    Series(Path(L"Fichier", gRecentFiles), kRecentFileCount, 0),
    Series(Path(L"Dossier", gRecentFolders), kRecentFolderCount, 0),
    Int(L"xPos Lec Fichier", &gOpenDialogX, 0),
    Int(L"yPos Lec Fichier", &gOpenDialogY, 0),
    Int(L"xDim Lec Fichier", &gOpenDialogWidth, 0),
    Int(L"yDim Lec Fichier", &gOpenDialogHeight, 0),
    Int(L"xPos Ecr Fichier", &gSaveDialogX, 0),
    Int(L"yPos Ecr Fichier", &gSaveDialogY, 0),
    Int(L"xDim Ecr Fichier", &gSaveDialogWidth, 0),
    Int(L"yDim Ecr Fichier", &gSaveDialogHeight, 0),

    Section(L"MODE ETUDE"),
    Bool(L"Sud ordinateur", &gStudySouthComputer, 1),
    Bool(L"Tous visibles", &gStudyAllHandsVisible, 1),
    Int(L"Type de vision", &gStudyInfoPanelMode, 0),
    Clamped(Int(L"Type de comparaison", &gComparisonMode, 0), 0, 2),
    Int(L"Mode de jeu en partie", &gGamePlaySpeed, 1),
    Int(L"Type de vision en partie", &gGameInfoPanelMode, 0),
    Bool(L"Règles préparées", &gUsePreparedGameRules, 1),
    Bool(L"Fermer Aide Html", &gHideHtmlHelpNotice, 0),
    Int(L"Type belote au départ", &gStartLevel, 0),
    Bool(L"Conf jeu rapide Non", &gSkipQuickPlayConfirm, 0),

    Section(L"AFFICHAGE"),
    Bool(L"Barre outils principale", &gShowMainToolbar, 1),
    Bool(L"Barre outils secondaire", &gShowSecondToolbar, 1),
    Bool(L"Barre outils reduite", &gReducedToolbars, 0),
    Bool(L"Boutons plats", &gFlatToolbarButtons, 1, 0),
    Bool(L"Voir astuces", &gShowTipAtStart, 1),
    Int(L"Astuce du jour", &gTipIndex, 0),
    WithDefault(Bool(L"Autoriser plein écran", &gAllowFullScreen, 0), FullScreenAsRead),
    Bool(L"Mode plein écran", &gFullScreen, 0),
    Bool(L"Mode tablette", &gTabletMode, 0),
    Bool(L"Barrette navigation", &gShowNavigationRow, 0),
    Bool(L"Bordure à gauche", &gScorePanelOnLeft, 0),
    Bool(L"Barres outils RTL", &gToolbarsRightToLeft, 0),
    Bool(L"Boite enchères RTL", &gBidBoxRightToLeft, 0),
    Bool(L"Boutons dialogue RTL", &gDialogButtonsRightToLeft, 0),
    Bool(L"Affichage latéral jeux", &gSideHandsHorizontal, 1),
    Bool(L"Agrandir jeu Sud", &gEnlargeSouthHand, 1),
    Bool(L"Agrandir largeur boutons", &gEnlargeButtonWidth, 1),
    Bool(L"Agrandir boîte enchères", &gEnlargeBidBox, 1),
    Bool(L"Agrandir enchères tapis", &gEnlargeTableBids, 1),
    Bool(L"Info-bulle boutons", &gButtonTooltips, 1),
    Bool(L"Info-bulle écran", &gScreenTooltips, 1, 0),
    Bool(L"Info-bulle coinchée", &gCoincheBidTooltips, 1),
    Int(L"Info-bulle tactile", &gTouchTooltipMode, 0),
    Clamped(Int(L"Police écran", &gTableSizeSetting, 0), 0, 5),
    Clamped(Int(L"Petite police", &gDialogSizeSetting, 0), 0, 5),
    Clamped(Int(L"Petits boutons", &gToolbarSizeSetting, 0), 0, 4),
    Clamped(Int(L"Format fichier aide", &gHelpFormat, 0), 0, 2),

    Section(L"COULEURS"),
    QV_COLOUR_ROWS(0, 0xC0DCC0,
                   WithDefault(Colour(L"Couleur barrette", &gBarColourByMode[0], 0), DesktopBarColourDefault),
                   WithDefault(Colour(L"Couleur texte barrette", &gBarTextColourByMode[0], 0),
                               DesktopBarTextColourDefault),
                   0x9D9D4F, Colour(L"Couleur texte éditeur", &gEditorTextColourByMode[0], 0x00FFFF), 0xC0DCC0, 0),
    Path(L"Fichier fond table", &gTableBackgroundFileByMode[0]),
    Bool(L"Utiliser fond bordure", &gUseBorderBackgroundByMode[0], 0),
    Path(L"Fichier fond bordure", &gBorderBackgroundFileByMode[0]),
    WithDefault(Bool(L"Utiliser fond barrette", &gUseBarBackgroundByMode[0], 0), DesktopUseBarBackgroundDefault),
    WithTextDefault(Path(L"Fichier fond barrette", &gBarBackgroundFileByMode[0]), DesktopBarBackgroundFileDefault),
    Bool(L"Voir chemin fichier fond", &gShowBackgroundFilePath, 0),
    Path(L"Répertoire fichier fond", &gBackgroundFolder),

    Section(L"COULEURS TABLETTE"),
    QV_COLOUR_ROWS(1, 0x97DAF9, Colour(L"Couleur barrette", &gBarColourByMode[1], 0x08218C, 0x000080),
                   Colour(L"Couleur texte barrette", &gBarTextColourByMode[1], 0x97DAF9, 0x00FFFF), 0x0061C1,
                   Colour(L"Couleur texte éditeur", &gEditorTextColourByMode[1], 0x97DAF9, 0x00FFFF), 0x67E3FF,
                   1),
    WithTextDefault(Path(L"Fichier fond table", &gTableBackgroundFileByMode[1]), TabletTableBackgroundDefault),
    Bool(L"Utiliser fond bordure", &gUseBorderBackgroundByMode[1], 1),
    WithTextDefault(Path(L"Fichier fond bordure", &gBorderBackgroundFileByMode[1]), TabletBorderBackgroundDefault),
    Bool(L"Utiliser fond barrette", &gUseBarBackgroundByMode[1], 1),
    WithTextDefault(Path(L"Fichier fond barrette", &gBarBackgroundFileByMode[1]), TabletBarBackgroundDefault),
    Bool(L"Fond barrette sur tapis", &gBarBackgroundOnTableEdge, 1),
    Bool(L"Fond barrette sur message", &gBarBackgroundOnMessageBar, 1),
    Bool(L"Inverser boutons dialogue", &gInvertDialogButtons, 1),

    Section(L"FICHIERS"),
    Bool(L"Sauvegarder parties", &gSaveGameDeals, 1),
    Clamped(Int(L"Nombre donnes sauvées", &gSavedGameDealsMax, 20, 50), 1, 99),
    Bool(L"Sauvegarder donnes en fin", &gSaveDealsAtGameEnd, 1),
    Bool(L"Sauvegarder comparaison", &gSaveWithComparison, 1),
    Bool(L"Voir chemin fichiers", &gShowFullFilePaths, 0),
    Bool(L"Voir chemin dossiers", &gShowFullFolderPaths, 1),
    Bool(L"Conserver le fichier ouvert", &gKeepFileOpen, 0),
    Bool(L"Afficher carré blanc", &gFlagDealsWithOtherRules, 0),
    Bool(L"Sauvegarder partie interrompue", &gSaveInterruptedGame, 1),

    Section(L"AUTO"),
    Bool(L"Jeu automatique", &gAutoPlaySingleChoice, 0),
    Bool(L"Sélection choix unique", &gAutoSelectSingleChoice, 0),
    Bool(L"Sélection automatique", &gAutoSelectValidChoice, 0),
    Bool(L"Sélection couleur", &gAutoSelectCoincheSuit, 0, 1),
    Bool(L"Belote automatique", &gAutoBelote, 1),
    Bool(L"Rebelote automatique", &gAutoRebelote, 1),
    Bool(L"Annonces automatiques", &gAutoMelds, 0),
    Bool(L"Fin de jeu rapide", &gQuickEndButton, 0),

    Section(L"ACCESSIBILITE"),
    Custom(L"Mode accessibilité", ReadAccessibilityModeSetting, WriteAccessibilityModeSetting),
    Int(L"Type accessibilité", &gAccessibilityType, 0),
    Bool(L"Protéger annonces", &gProtectAutoMeldSelection, 1),
    Int(L"Délai menu premier", &gAccessDelayMenuFirst, 10000),
    Int(L"Délai menu suivant", &gAccessDelayMenuNext, 1500),
    Int(L"Délai enchère premier", &gAccessDelayBidFirst, 3000),
    Int(L"Délai enchère suivant", &gAccessDelayBidNext, 1500),
    Int(L"Délai carte premier", &gAccessDelayCardFirst, 2500),
    Int(L"Délai carte suivant", &gAccessDelayCardNext, 1500),

    Section(L"JEU"),
    Bool(L"Couper plutôt que battre", &gCutWithoutShuffle, 0),
    Bool(L"Afficher points engrangés", &gShowPointsWon, 1),
    Bool(L"Sens du jeu inversé", &gCounterClockwise, 1),
    Bool(L"Enchères sur le tapis", &gShowBidsOnTable, 1, 0),
    Bool(L"Numéro pli sur tapis", &gShowTrickNumber, 0),
    Bool(L"Main en surbrillance", &gHighlightPlayerToPlay, 0),
    Bool(L"Ordre cartes sur tapis", &gShowCardOrderOnTable, 1),
    Bool(L"Enchères faisant gagner", &gFlagGameWinningBids, 1),
    Clamped(Int(L"Points de comparaison", &gComparisonPointsType, 1), 0, 1),
    Int(L"Ecart pour comparaison", &gComparisonTolerance, 0),
    Bool(L"Imposer comparaison", &gCompareEvenIfSystemBroken, 1),
    Clamped(Int(L"Avantage Nord-Sud", &gAdvantageLevel, 0), -10, 10),
    Clamped(Int(L"Type d'avantage normal", &gAdvantageKindClassic, 0), 0, 1),
    Clamped(Int(L"Type d'avantage coinchée", &gAdvantageKindCoinche, 0), 0, 6),
    Bool(L"Agrandir fenêtre avantage", &gAdvantageWindowLarge, 1),
    WithDefault(Bool(L"Fenêtre avantage ouverte", &gAdvantageWindowOpen, 0), AdvantageWindowOpenDefault),
    Clamped(Int(L"Nbr commencées", &gGamesStartedCount, 0), 0, 5),
    Clamped(Int(L"Nbr interrompues", &gGamesAbandonedCount, 0), 0, 5),
    Bool(L"Avertissements critiques", &gShowCriticalWarnings, 1),
    Bool(L"Avertissements forts", &gShowStrongWarnings, 1),
    Bool(L"Avertissements faibles", &gShowWeakWarnings, 1),

    Section(L"NOMS"),
    Text(L"Nom Sud", &gPlayerNames[0], kPlayerNameChars),
    Text(L"Nom Est", &gPlayerNames[1], kPlayerNameChars),
    Text(L"Nom Nord", &gPlayerNames[2], kPlayerNameChars),
    Text(L"Nom Ouest", &gPlayerNames[3], kPlayerNameChars),
    Text(L"Nom Utilisateur", &gComparisonSideCustomNames[0], kPlayerNameChars),
    Text(L"Nom Ordinateur", &gComparisonSideCustomNames[1], kPlayerNameChars),

    Section(L"CARTES"),
    Bool(L"Séparer rouges et noires", &gSeparateRedAndBlack, 1),
    Bool(L"Afficher cartes droite gauche", &gSortCardsRightToLeft, 0),
    Bool(L"Afficher cartes ordre naturel", &gSortCardsNaturalOrder, 0),
    Bool(L"Afficher cartes verticalement", &gCardNamesVertical, 1, 0),
    Int(L"Position atout", &gTrumpPosition, 0),
    WithDefault(Bool(L"Appliquer zoom", &gApplyZoom, 0), ApplyZoomDefault),
    WithDefault(Int(L"Facteur de zoom", &gZoomFactor, 200), ZoomFactorDefault),
    Clamped(Int(L"Utiliser cartes personnalisées", &gCardFaceSource, 1), 0, 2),
    Clamped(Int(L"Numéro cartes automatiques", &gAutoDeckNumber, 0), 0, 1),
    Path(L"Cartes personnalisées", &gCardFaceFile),
    Bool(L"Voir chemin fichier cartes", &gShowCardFilePath, 0),
    Path(L"Répertoire fichier cartes", &gCardFileFolder),
    Clamped(Int(L"Assortiment lettres", &gFigureStyle, 0), 0, 4),
    Colour(L"Couleur Trèfle", &gSuitColours[0], 0x800000),
    Colour(L"Couleur Carreau", &gSuitColours[1], 0x8400FF),
    Colour(L"Couleur Coeur", &gSuitColours[2], 0x0000FF),
    Colour(L"Couleur Pique", &gSuitColours[3], 0),
    Bool(L"Utiliser dos personnalisé", &gUseCustomBack, 0),
    Int(L"Numéro dos standard", &gStandardBackNumber, 9),
    Int(L"Numéro dos", &gBackNumber, 1),
    Bool(L"Tronquer dos", &gCropBack, 0),
    Path(L"Fichier dos", &gBackFile),
    Bool(L"Voir chemin fichier dos", &gShowBackFilePath, 0),
    Path(L"Répertoire fichier dos", &gBackFileFolder),
    Int(L"Index filtres dos", &gBackFilterIndex, 1),
    Clamped(Int(L"Gamma cartes", &gFaceCorrection[0], 100), 1, 499),
    Clamped(Int(L"Gamma dos", &gBackCorrection[0], 100), 1, 499),
    Clamped(Int(L"Luminosité cartes", &gFaceCorrection[1], 100), 0, 200),
    Clamped(Int(L"Luminosité dos", &gBackCorrection[1], 100), 0, 200),
    Clamped(Int(L"Contraste cartes", &gFaceCorrection[2], 100), 0, 200),
    Clamped(Int(L"Contraste dos", &gBackCorrection[2], 100), 0, 200),

    Section(L"RYTHME"),
    Bool(L"Clic terminer enchères", &gClickToEndBidding, 0),
    Bool(L"Clic ramasser carte", &gClickToGatherTrick, 0),
    Bool(L"Clic après annonce", &gClickAfterMeld, 0),
    Bool(L"Distribution instantanée", &gInstantDeal, 0),
    Delay(L"Délai distibution", 0, 0),
    Delay(L"Délai enchère", 2, 10),
    Delay(L"Délai carte", 5, 10),
    Delay(L"Délai annonce", 3, 15),
    Delay(L"Délai terminer enchères", 1, 18),
    Delay(L"Délai ramasser cartes", 4, 18),

    Section(L"SONS"),
    Bool(L"Sons actifs", &gSoundsOn, 1),
    Bool(L"Voir chemin sons", &gShowSoundFilePath, 0),
    Bool(L"Ecouter son sélectionné", &gPlaySelectedSound, 1),
    Bool(L"Ecouter son saisi", &gPlayEnteredSound, 1),
    Int(L"Type commandes MCI", &gMciCommandMode, 0),
    Path(L"Répertoire sons", &gSoundFolder),
    Path(L"Son carte distribuée", &gSoundFiles[0]),
    Path(L"Son carte jouée", &gSoundFiles[1]),
    Path(L"Son cartes ramassées", &gSoundFiles[2]),
    Path(L"Son Fait NS", &gSoundFiles[3]),
    Path(L"Son Capot NS", &gSoundFiles[4]),
    Path(L"Son Dedans NS", &gSoundFiles[5]),
    Path(L"Son Litige NS", &gSoundFiles[6]),
    Path(L"Son Gagne NS", &gSoundFiles[7]),
    Path(L"Son Fait EO", &gSoundFiles[8]),
    Path(L"Son Capot EO", &gSoundFiles[9]),
    Path(L"Son Dedans EO", &gSoundFiles[10]),
    Path(L"Son Litige EO", &gSoundFiles[11]),
    Path(L"Son Gagne EO", &gSoundFiles[12]),
    Path(L"Son donne nulle", &gSoundFiles[13]),
    Path(L"Son Gain comparaison", &gSoundFiles[14]),
    Path(L"Son Perte comparaison", &gSoundFiles[15]),
    Path(L"Son Egalité comparaison", &gSoundFiles[16]),
    Path(L"Son Gain partie comparée", &gSoundFiles[17]),
    Path(L"Son Perte partie comparée", &gSoundFiles[18]),
    Path(L"Son Egalité partie comparée", &gSoundFiles[19]),

    Section(L"VOIX"),
    Bool(L"Voix actives", &gVoicesOn, 1),
    Bool(L"Voir chemin voix", &gShowVoiceFilePath, 0),
    Bool(L"Ecouter voix sélectionnée", &gPlaySelectedVoice, 1),
    Bool(L"Ecouter voix saisie", &gPlayEnteredVoice, 1),
    Path(L"Répertoire voix", &gVoiceFolder),
    // The key names do not follow the seats: "Voix Nord" holds South's voice.
    Path(L"Voix Nord", &gPlayerVoicePrefixes[0]),
    Path(L"Voix Sud", &gPlayerVoicePrefixes[1]),
    Path(L"Voix Est", &gPlayerVoicePrefixes[2]),
    Path(L"Voix Ouest", &gPlayerVoicePrefixes[3]),

    RuleSection(L"MARQUE"),

    Section(L"STATISTIQUES"),
    Bool(L"Mémoriser statistiques", &gKeepStatistics, 0),
    Bool(L"Afficher bouton statistiques", &gShowStatisticsButton, 1),
    Bool(L"Afficher scores O+", &gShowComputerResults, 1),
    Bool(L"Statistiques par points", &gStatisticsByPoints, 0),
    Int(L"Total Gains U NS", &gStatGamesWonUser[0], 0),
    Int(L"Total Gains U EO", &gStatGamesWonUser[1], 0),
    Int(L"Total Gains O NS", &gStatGamesWonComputer[0], 0),
    Int(L"Total Gains O EO", &gStatGamesWonComputer[1], 0),
    Int(L"Total Comparaison U", &gStatComparisonsWon[0], 0),
    Int(L"Total Comparaison O", &gStatComparisonsWon[1], 0),
    Custom(nullptr, EqualiseStatisticsRow, nullptr),
    WithDefault(Int(L"Total Nulles", &gStatDraws, 0), DrawsDefault),
    Int(L"Total Parties", &gStatGames, 0),
    WithDefault(Int(L"Total Comparaisons", &gStatComparedGames, 0), ComparedGamesDefault),
    Int(L"Total Points U NS", &gStatPointsUser[0], 0),
    Int(L"Total Points U EO", &gStatPointsUser[1], 0),
    Int(L"Total Points O NS", &gStatPointsComputer[0], 0),
    Int(L"Total Points O EO", &gStatPointsComputer[1], 0),
    Int(L"Total Points Comp U", &gStatComparisonPoints[0], 0),
    Int(L"Total Points Comp O", &gStatComparisonPoints[1], 0),
    Custom(nullptr, FixStatisticsRow, nullptr),

    RuleSection(L"ENCHERES"),
    RuleSection(L"ANNONCES"),
    RuleSection(L"JEU DE LA CARTE"),
    RuleSection(L"STRATEGIE"),
};
// ReadRows, WriteRows and ForSectionRows stop at this count, while FindUserSettingRow walks the
// array itself.
const int kUserSettingRowCount = sizeof kUserSettingRows / sizeof kUserSettingRows[0];

// Finds a row by its key, without the number of a series: "Dossier", not "Dossier 0". Some keys
// occur in two sections, such as "Couleur table" in both colour sections. With a null section the
// first match is returned, so "Dossier" gives the recent language folders. Keys of the rule
// sections are not rows here and give null, as does a null key.
const SettingRow* FindUserSettingRow(const wchar_t* key, const wchar_t* section) {
    const wchar_t* current = nullptr;
    for (const SettingRow& row : kUserSettingRows) {
        if (row.kind == kSettingSection || row.kind == kSettingRuleSection) {
            // A section row is never returned itself; its key is kept to judge the rows that
            // follow.
            current = row.key;
            continue;
        }
        // The custom rows without a key are passed over by the first test, since wcscmp must not
        // get a null pointer.
        if (row.key && key && std::wcscmp(row.key, key) == 0 &&
            (!section || (current && std::wcscmp(current, section) == 0)))
            return &row;
    }
    return nullptr;
}
