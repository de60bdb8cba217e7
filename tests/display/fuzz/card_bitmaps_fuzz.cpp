// libFuzzer target for the picture readers: the bytes are tried as a ".bmp"
// file (with correction and the lying copy, and as a pattern brush) and as
// a deck file (every face, back, symbol and corner picture, texts, numbers).
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/quorvin_fuzz_picture_" + std::to_string(getpid());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const std::wstring wide(path.begin(), path.end());
    const int correction[3] = {150, 120, 80};
    HBITMAP upright = nullptr, lying = nullptr;
    LoadBmpFileWithLying(nullptr, wide.c_str(), correction, &upright, &lying);
    if (upright) DeleteObject(upright);
    if (lying) DeleteObject(lying);
    if (HBRUSH brush = CreatePatternBrushFromFile(wide.c_str(), nullptr, nullptr)) DeleteObject(brush);

    if (HMODULE deck = LoadModuleAsData(wide.c_str())) {
        ValidateDeckModule(deck);
        ReadDeckMetrics(deck);
        const wchar_t* names[] = {L"v_sj", L"v_h7", L"v_b1", L"imag_s0", L"mask_c4", L"cn_d", L"cn_hq", L"char_s10", L"mchar_V"};
        for (const wchar_t* name : names) {
            LoadDibWithFallback(deck, name, nullptr, correction, &upright, &lying, 0, 2, 0);
            if (upright) DeleteObject(upright);
            if (lying) DeleteObject(lying);
        }
        wchar_t text[2000];
        LoadTextResource(deck, L"cap_sj", text, 2000);
        LoadIntResource(deck, L"CardMargin");
        CloseDeckModule(deck);
    }
    return 0;
}
