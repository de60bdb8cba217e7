// libFuzzer target for the clipboard paste: any text pasted into the text of
// a small deal file in memory. Nothing is written to disk; the file text must
// keep its header and hold at most 999 deals, each readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/deal_clipboard_commands.h"
#include "files/deal_format.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/sectioned_text.h"
#include "resources/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::wstring clipboard = DecodeTextFileBytes(data + 1, size - 1);
    std::wstring file = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n\r\n"
                        L"[DONNE_DE_BELOTE]\r\nVersion=105;\r\n\r\n[DONNE_DE_BELOTE]\r\nVersion=105;\r\n";
    int count = 2, found = 0;
    const int pasted = PasteDealsIntoText(clipboard, file, 1 + data[0] % 3, count, found);
    if (pasted < 0 || pasted > found || count != 2 + pasted || count > kMaxDealsPerFile) std::abort();
    if (file.rfind(L"[ENTETE]", 0) != 0) std::abort();
    gCurrentTextSource = &file;
    for (int i = 1; i <= pasted; ++i) ReadDeal(i, false);
    gCurrentTextSource = nullptr;
    return 0;
}
