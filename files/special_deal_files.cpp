/*
 * Builds the full paths of the supplied example files and of a user's automatic files, and tells
 * whether a given path is one of them. The Build functions join a folder global to a fixed name,
 * the automatic ones adding a user number and the extension. The Is functions rebuild those paths
 * at each call and compare through IsSamePath, so a change of folder or user takes effect at once.
 * Write protection combines the attribute on disk with the example list.
 */
#include "files/special_deal_files.h"

#include <cwctype>

#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/platform.h"
#include "resources/file_access.h"
#include "shell/host_predicates.h"

// The initializer must hold kExampleFileCount names: a shorter list still compiles, but leaves
// null pointers that BuildExampleFilePath would append to a string.
const wchar_t* const kExampleFileNames[kExampleFileCount] = {
    L"Règles\\Description du jeu.qvn",
    L"Règles\\La marque.qvn",
    L"Règles\\Vision des mains.qvn",
    L"Règles\\Options particulières.qvn",
    L"Annonces\\Description des annonces.qvn",
    L"Annonces\\Les annonces et la marque.qvn",
    L"Annonces\\Vision des annonces.qvn",
    L"Stratégie\\Les appels en défaussant.qvn",
    L"Stratégie\\Les appels en fournissant.qvn",
    L"Stratégie\\Les mains bicolores.qvn",
    L"Stratégie\\Le jeu sans aucun atout.qvn",
    L"Exercices\\Exercices sur l'appel moderne.qvn",
    L"Exercices\\Exercices sur les mains bicolores.qvn",
    L"Tests\\Donnes pour tester l'affichage.qvn",
    L"Tests\\Donnes pour tester les avertissements.qvn",
    L"Corrections\\Dernières corrections.qvn",
    L"Corrections\\Corrections des versions 1.qvn",
    L"Corrections\\Corrections des versions 2.qvn",
    L"Corrections\\Corrections des versions 3-00.qvn",
    L"Corrections\\Corrections des versions 3-50.qvn",
    L"Corrections\\Corrections des versions 3-80.qvn",
    L"Corrections\\Corrections des versions 5-10.qvn",
    L"Corrections\\Corrections des versions précédentes.qvn",
};

namespace {
// Indexed by AutomaticDealFile, so the order must follow that enum.
constexpr const wchar_t* kAutomaticBaseNames[3] = {L"Donnes de partie", L"Dernière partie", L"Partie interrompue"};
}  // namespace

// Compares the text only, without asking the disk: "C:/Jeux/A" equals "c:\jeux\a", but a relative
// path never equals its absolute form.
bool IsSamePath(const std::wstring& a, const std::wstring& b)
{
    // Two empty paths do not count as the same file, so an unset path matches nothing.
    if (a.size() != b.size() || a.empty()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x == L'/') x = L'\\';
        if (y == L'/') y = L'\\';
        if (std::towlower(x) != std::towlower(y)) return false;
    }
    return true;
}

std::wstring BuildExampleFilePath(int index)
{
    if (index < 0 || index >= kExampleFileCount) return std::wstring();
    return gExamplesFolder + L"\\" + kExampleFileNames[index];
}

bool IsExampleFile(const std::wstring& path)
{
    for (int i = 0; i < kExampleFileCount; ++i)
        if (IsSamePath(path, BuildExampleFilePath(i))) return true;
    return false;
}

bool IsFileWriteProtected(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A failed attribute query counts as not protected, which lets a new file be created under
    // that name, even that of an example.
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_READONLY) return true;
    return gProtectExampleFiles && IsExampleFile(path);
}

bool IsDealFileReadOnly() { return IsFileWriteProtected(gDealFilePath); }

std::wstring BuildAutomaticFilePath(AutomaticDealFile file)
{
    // gCurrentUser counts from 0 and the file names from 1: user 0 with kGameDealsFile gives
    // "Donnes de partie 1" and the extension.
    return gGamesFolder + L"\\" + kAutomaticBaseNames[file] + L" " + std::to_wstring(gCurrentUser + 1) + L"." +
           kDealFileExtension;
}

std::wstring BuildGameDealsFilePath() { return BuildAutomaticFilePath(kGameDealsFile); }
std::wstring BuildLastGameFilePath() { return BuildAutomaticFilePath(kLastGameFile); }
std::wstring BuildInterruptedGameFilePath() { return BuildAutomaticFilePath(kInterruptedGameFile); }
bool GameDealsFileExists() { return ProgramPathExists(BuildGameDealsFilePath()) != 0; }
bool LastGameFileExists() { return ProgramPathExists(BuildLastGameFilePath()) != 0; }
bool IsGameDealsFile(const std::wstring& path) { return IsSamePath(path, BuildGameDealsFilePath()); }
bool IsLastGameFile(const std::wstring& path) { return IsSamePath(path, BuildLastGameFilePath()); }
bool IsInterruptedGameFile(const std::wstring& path) { return IsSamePath(path, BuildInterruptedGameFilePath()); }

bool IsAutomaticDealFile(const std::wstring& path)
{
    return IsGameDealsFile(path) || IsLastGameFile(path) || IsInterruptedGameFile(path);
}
