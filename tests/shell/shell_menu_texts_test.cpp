// The menu texts with their accelerator hints, and the tooltip of a command.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "resources/menu_texts.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

namespace {

// Loads and localises the main menu, then reads items back by command id to compare the whole
// string, with the accelerator hint after a tab. The other tests call the hint and tooltip
// builders directly on small local buffers.
std::wstring ItemText(HMENU menu, UINT id)
{
    wchar_t buf[1024];
    GetMenuStringW(menu, id, buf, 1024, MF_BYCOMMAND);
    return buf;
}

TEST(MenuTexts, ItemsGetTheirTextEllipsisAndHint)
{
    HeadlessInstall();
    HMENU saved = gMainMenu;
    gMainMenu = LoadMenuW(nullptr, L"MenuApplication");
    ASSERT_NE(gMainMenu, nullptr);
    // Localising works on gMainMenu, so the freshly loaded menu has to be in place there before
    // the call.
    LocaliseMainMenu();
    struct Case { UINT id; const wchar_t* text; };
    const Case cases[] = {
        {691, L"Mode ta&blette\tF10"},
        {1000, L"Créer un &nouveau fichier de donnes...\tCtrl+N"},
        {110, L"&Quitter\tAlt+F4"},
        {1031, L"Arrêt &momentané sur un coup\tF9 ou Clic Droit"},
        {3018, L"&Passer\t0 (zéro) ou P"},
        {1028, L"&Début de fichier\tCtrl+Début"},
        {120, L"&Créer une partie préparée..."},
        {3341, L"Seulement le jeu de la carte\tCtrl+F3"},
        {400, L"&A propos de Quorvin..."},
        {415, L"Mémoriser les statistiques"},
        {461, L"Dépannage rapide..."},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemText(gMainMenu, c.id), c.text) << c.id;
    DestroyMenu(gMainMenu);
    gMainMenu = saved;
}

TEST(MenuTexts, AStarredF1KeepsItsStarAfterTheKeyName)
{
    const std::map<int, std::wstring> texts = {{30032, L"F1*"}};
    SetBuiltInTextsForTest(&texts, nullptr);
    wchar_t text[64] = L"Mode";
    AppendAcceleratorText(text, 64, kHintF1, 0, 0, L"10");
    // The replacement texts are withdrawn right after the call, before the check, so later tests
    // look up the usual ones.
    SetBuiltInTextsForTest(nullptr, nullptr);
    EXPECT_EQ(std::wstring(text), L"Mode\tF10*");
}

TEST(MenuTexts, AHintIsCutToTheBuffer)
{
    // Eight characters hold "Abc", the tab, "Ctr" and the terminator, so the rest of the hint is
    // dropped.
    wchar_t text[8] = L"Abc";
    AppendAcceleratorText(text, 8, kHintCtrl, 0, 0, L"N");
    EXPECT_EQ(std::wstring(text), L"Abc\tCtr");
}

TEST(MenuTexts, TheReplayTooltipNamesTheRightClickVariant)
{
    wchar_t tip[kTooltipChars];
    GetCommandTooltip(tip, 1023);
    EXPECT_EQ(std::wstring(tip), L"&Faire rejouer par l'ordinateur très vite\nAvec les enchères (clic droit)");
    // The buffer still holds the previous tooltip, so an empty result shows that an unknown id
    // clears it.
    GetCommandTooltip(tip, 9999);
    EXPECT_EQ(std::wstring(tip), L"");
}

}  // namespace
