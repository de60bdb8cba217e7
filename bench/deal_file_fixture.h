// A deal file of 999 deals (a played coinchée deal each, 4.6 MB) written in
// a folder of the temporary directory, for the deal-file benchmarks.
#pragma once

#include <filesystem>
#include <string>

#include "tests/files/played_deal_fixture.h"
#include "files/deal_keys.h"
#include "files/deal_writer.h"
#include "files/sectioned_text.h"

namespace bench_deals {

// The file's path, as the program writes paths.
inline std::wstring WriteFileOf999Deals(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    const std::string host = file.string();
    const std::wstring path(host.begin(), host.end());
    std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
    deal_test::SetUpPlayedDeal();
    gCurrentTextSource = &text;
    for (int i = 1; i <= 999; ++i) {
        gDealTitle = L"Donne " + std::to_wstring(i);
        WriteDeal(i, false, false);
    }
    gCurrentTextSource = nullptr;
    SaveTextFile(path, text);
    return path;
}

}  // namespace bench_deals
