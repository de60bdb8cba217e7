// The drawn artwork as the program will read it: the built-in deck and the
// program's pictures as the generator wrote them, and the two supplied deck
// files through the module reader. Sizes, depths and the pixels that the
// painters read for their own purposes.
#include "deck_art_dib.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace deck_art;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

struct Expected { std::string name; int width, height, bits; };

std::vector<Expected> DeckContents(int faceW, int faceH, int faceBits, int cornerW, int cornerH, bool builtin) {
    std::vector<Expected> all;
    for (auto s : kSuitCodes) {
        for (auto r : kRankCodes) {
            all.push_back({std::string("v_") + s + r, faceW, faceH, faceBits});
            all.push_back({std::string("cn_") + s + r, cornerW, cornerH, 4});
        }
        all.push_back({std::string("cn_") + s, cornerW, cornerH, 4});
        const int sizes[5][2] = {{15, 15}, {19, 19}, {21, 21}, {25, 24}, {29, 29}};
        for (int z = 0; z < 5; ++z) {
            all.push_back({std::string("imag_") + s + std::to_string(z), sizes[z][0], sizes[z][1], 4});
            all.push_back({std::string("mask_") + s + std::to_string(z), sizes[z][0], sizes[z][1], 1});
        }
    }
    if (builtin) {
        all.push_back({"v_b1", 24, 24, 4});
        for (int n = 2; n <= 8; ++n) all.push_back({"v_b" + std::to_string(n), 8, 8, 24});
        all.push_back({"v_b9", 16, 15, 24});
    } else {
        for (int n = 1; n <= 4; ++n) all.push_back({"v_b" + std::to_string(n), faceW, faceH, 24});
    }
    return all;
}

void ExpectFaceBackgrounds(const Picture& face, const std::string& name, int margin) {
    // The painters take the card's background from (margin, margin) and cover
    // the outer margin with their own frame: it must be plain white.
    EXPECT_EQ(face.At(margin, margin), kWhite) << name;
    for (int x = 0; x < face.width; ++x) {
        EXPECT_EQ(face.At(x, 0), kWhite) << name;
        EXPECT_EQ(face.At(x, face.height - 1), kWhite) << name;
    }
}

}  // namespace

TEST(DeckArt, BuiltinDeckHasEveryPictureAtItsSizeAndDepth) {
    for (const Expected& e : DeckContents(73, 99, 4, 11, 14, true)) {
        Picture p;
        ASSERT_TRUE(LoadBuiltinPicture("builtin", e.name, &p)) << e.name;
        EXPECT_EQ(p.width, e.width) << e.name;
        EXPECT_EQ(p.height, e.height) << e.name;
        EXPECT_EQ(p.bits, e.bits) << e.name;
        if (e.name.rfind("v_b", 0) != 0 && e.name.rfind("v_", 0) == 0) ExpectFaceBackgrounds(p, e.name, 3);
    }
}

TEST(DeckArt, SuppliedDeckFilesHoldEveryPicture) {
    struct Deck { int number, w, h, cornerW, cornerH, margin; };
    for (Deck d : {Deck{73, 73, 99, 11, 14, 3}, Deck{93, 93, 126, 14, 18, 4}}) {
        int status = -1;
        PeModule* m = OpenPeModuleFile(DeckFilePath(d.number).c_str(), &status);
        ASSERT_NE(m, nullptr) << d.number;
        for (const Expected& e : DeckContents(d.w, d.h, 8, d.cornerW, d.cornerH, false)) {
            Picture p;
            ASSERT_TRUE(LoadModulePicture(m, e.name, &p)) << d.number << " " << e.name;
            EXPECT_EQ(p.width, e.width) << e.name;
            EXPECT_EQ(p.height, e.height) << e.name;
            EXPECT_EQ(p.bits, e.bits) << e.name;
            if (e.name.rfind("v_b", 0) != 0 && e.name.rfind("v_", 0) == 0) ExpectFaceBackgrounds(p, e.name, d.margin);
        }
        PeResource r;
        ASSERT_TRUE(FindPeResource(m, L"TEXT", L"FileVersion", &r));
        ASSERT_EQ(r.size, 8u);   // "105" and its terminator in UTF-16
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data), 8), std::string("1\0" "0\0" "5\0\0\0", 8));
        ASSERT_TRUE(FindPeResource(m, L"ANYTYPE", L"CardMargin", &r));
        EXPECT_EQ(Le32(r.data), static_cast<std::uint32_t>(d.margin));
        // The names come from the language file, never from these decks.
        EXPECT_FALSE(FindPeResource(m, L"TEXT", L"lscn_k", nullptr));
        ClosePeModule(m);
    }
}

TEST(DeckArt, SuitSymbolsAreTransparentOutsideTheirMask) {
    for (auto s : kSuitCodes)
        for (int z = 0; z < 5; ++z) {
            Picture image, mask;
            std::string suffix = std::string(s) + std::to_string(z);
            ASSERT_TRUE(LoadBuiltinPicture("builtin", "imag_" + suffix, &image));
            ASSERT_TRUE(LoadBuiltinPicture("builtin", "mask_" + suffix, &mask));
            int covered = 0;
            for (size_t i = 0; i < mask.rgb.size(); ++i) {
                // AND with the mask then OR with the image: black outside in the image.
                if (mask.rgb[i] != kWhite) {
                    covered += 1;
                    continue;
                }
                EXPECT_EQ(image.rgb[i], kBlack) << suffix;
            }
            EXPECT_GT(covered, static_cast<int>(mask.rgb.size()) / 4) << suffix;
        }
}

TEST(DeckArt, TiledBacksHaveMarginAndFrameRings) {
    for (int n = 1; n <= 9; ++n) {
        Picture p;
        ASSERT_TRUE(LoadBuiltinPicture("builtin", "v_b" + std::to_string(n), &p));
        std::uint32_t margin = p.At(0, 0), frame = p.At(1, 1);
        EXPECT_NE(margin, frame) << n;
        for (int x = 0; x < p.width; ++x) {
            EXPECT_EQ(p.At(x, 0), margin);
            EXPECT_EQ(p.At(x, p.height - 1), margin);
        }
        for (int x = 1; x < p.width - 1; ++x) EXPECT_EQ(p.At(x, 1), frame) << n;
    }
}

TEST(DeckArt, ProgramPictures) {
    Picture rtl;
    ASSERT_TRUE(LoadBuiltinPicture("program", "test_rtl", &rtl));
    ASSERT_EQ(rtl.width, 2);
    ASSERT_EQ(rtl.height, 2);
    EXPECT_EQ(rtl.At(0, 0), 0x00FF00u);   // pure green where a right-to-left drawing check looks
    EXPECT_NE(rtl.At(1, 0), 0x00FF00u);   // and not on the other side, so a wrong mirror shows

    // Rounded corners: the mask is white outside the rounding and black on the
    // card; the card corners are black outside and white or grey inside.
    Picture v, p, g;
    ASSERT_TRUE(LoadBuiltinPicture("program", "coinv_hg", &v));
    ASSERT_TRUE(LoadBuiltinPicture("program", "coinp_hg", &p));
    ASSERT_TRUE(LoadBuiltinPicture("program", "coing_hg", &g));
    EXPECT_EQ(v.At(0, 0), kWhite);
    EXPECT_EQ(v.At(v.width - 1, v.height - 1), kBlack);
    EXPECT_EQ(p.At(0, 0), kBlack);
    EXPECT_EQ(p.At(p.width - 1, 0), kBlack);   // the outline along the top edge
    EXPECT_EQ(p.At(p.width - 1, p.height - 1), kWhite);
    EXPECT_EQ(g.At(g.width - 1, g.height - 1), 0xC0C0C0u);

    // Toolbar pictures: numbered resources, four sizes, on the grey the toolbars make transparent.
    const int sizes[4][2] = {{16, 16}, {32, 32}, {38, 37}, {48, 45}};
    for (int size = 0; size < 4; ++size)
        for (int icon = 1; icon <= 61; ++icon) {
            const void* data = nullptr;
            DWORD bytes = 0;
            ASSERT_TRUE(FindProgramResource(nullptr, RT_BITMAP, MAKEINTRESOURCEW(icon + 100 * size), &data, &bytes)) << icon;
            Picture picture;
            ASSERT_TRUE(DecodeDib(static_cast<const std::uint8_t*>(data), bytes, &picture));
            EXPECT_EQ(picture.width, sizes[size][0]);
            EXPECT_EQ(picture.height, sizes[size][1]);
            if (icon == 25 || icon == 31) continue;   // 1024 and 1030 have no button of their own
            size_t grey = std::count(picture.rgb.begin(), picture.rgb.end(), 0xC0C0C0u);
            EXPECT_GT(grey, picture.rgb.size() / 5) << icon;
            EXPECT_LT(grey, picture.rgb.size()) << icon;
        }

    // Awards and button pictures: black wherever their mask is white.
    const char* const masked[][2] = {{"medaille", "medaille_m"}, {"medaille_g", "medaille_m"}, {"coupe", "coupe_m"},
                                     {"coupe_g", "coupe_m"}, {"noupar", "noupar_m"}, {"compar", "compar_m"},
                                     {"finrap", "finrap_m"}};
    for (auto& pair : masked) {
        Picture image, mask;
        ASSERT_TRUE(LoadBuiltinPicture("program", pair[0], &image)) << pair[0];
        ASSERT_TRUE(LoadBuiltinPicture("program", pair[1], &mask)) << pair[1];
        ASSERT_EQ(image.width, mask.width);
        ASSERT_EQ(image.height, mask.height);
        for (size_t i = 0; i < mask.rgb.size(); ++i) {
            if (mask.rgb[i] != kWhite) continue;
            ASSERT_EQ(image.rgb[i], kBlack) << pair[0];
        }
    }
}

TEST(DeckArt, TableBackgroundsTileWithoutSeams) {
    for (const char* file : {"fond_vert.bmp", "fond_ocre.bmp", "marbre_brun.bmp"}) {
        Picture p;
        ASSERT_TRUE(LoadBmpFile(std::string(QUORVIN_BACKGROUNDS_DIR) + "/" + file, &p)) << file;
        ASSERT_EQ(p.width, 128);
        ASSERT_EQ(p.height, 128);
        EXPECT_EQ(p.bits, 24);
        // Across the seam the picture changes no more than between neighbours inside it.
        auto columnStep = [&](int a, int b) {
            long sum = 0;
            for (int y = 0; y < p.height; ++y)
                for (int shift : {0, 8, 16})
                    sum += std::abs(static_cast<int>((p.At(a, y) >> shift) & 0xFF) - static_cast<int>((p.At(b, y) >> shift) & 0xFF));
            return sum;
        };
        long inside = 0;
        for (int x = 0; x + 1 < p.width; ++x) inside = std::max(inside, columnStep(x, x + 1));
        EXPECT_LE(columnStep(p.width - 1, 0), inside) << file;
    }
}

namespace {

// Decodes a bitmap resource through the platform layer, as the program will.
bool DecodeThroughLayer(const PeResource& r, Picture* out) {
    if (r.size < 40) return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, r.data, sizeof header);
    size_t colours = header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount)) : 0;
    size_t infoBytes = 40 + 4 * colours;
    if (infoBytes > r.size) return false;
    std::vector<std::uint8_t> info(r.data, r.data + infoBytes);
    HBITMAP bitmap = CreateDIBitmapChecked(reinterpret_cast<const BITMAPINFO*>(info.data()), infoBytes, r.data + infoBytes,
                                           r.size - infoBytes);
    if (!bitmap) return false;
    BITMAPINFO request{};
    request.bmiHeader.biSize = 40;
    request.bmiHeader.biWidth = header.biWidth;
    request.bmiHeader.biHeight = -header.biHeight;   // top row first
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(header.biWidth) * static_cast<size_t>(header.biHeight));
    int lines = GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(header.biHeight), pixels.data(), &request, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    if (lines != header.biHeight) return false;
    out->width = header.biWidth;
    out->height = header.biHeight;
    out->rgb.clear();
    for (std::uint32_t p : pixels) out->rgb.push_back(p & 0xFFFFFF);
    return true;
}

}  // namespace

TEST(DeckArt, TheLayerDecodesEveryPictureAsDrawn) {
    PeModule* files[2] = {OpenPeModuleFile(DeckFilePath(73).c_str(), nullptr), OpenPeModuleFile(DeckFilePath(93).c_str(), nullptr)};
    ASSERT_NE(files[0], nullptr);
    ASSERT_NE(files[1], nullptr);
    // The program's own pictures come from its resource table; the decks' from their files.
    const HMODULE sources[3] = {nullptr, PeModuleHandle(files[0]), PeModuleHandle(files[1])};
    std::vector<std::string> names;
    for (const Expected& e : DeckContents(73, 99, 4, 11, 14, true)) names.push_back(e.name);
    for (const char* n : {"coinv_hg", "coinp_hg", "coinb_hg", "coing_hg", "medaille", "coupe_m", "noupar", "test_rtl"}) names.push_back(n);
    int compared = 0;
    for (HMODULE source : sources) {
        for (const std::string& name : names) {
            std::wstring wide(name.begin(), name.end());
            const void* data = nullptr;
            DWORD size = 0;
            if (!FindProgramResource(source, RT_BITMAP, wide.c_str(), &data, &size)) {
                EXPECT_NE(source, nullptr) << "the program lacks " << name;
                continue;
            }
            PeResource r{static_cast<const std::uint8_t*>(data), size};
            Picture ours, layers;
            ASSERT_TRUE(DecodeDib(r.data, r.size, &ours)) << name;
            ASSERT_TRUE(DecodeThroughLayer(r, &layers)) << name;
            ASSERT_EQ(ours.rgb, layers.rgb) << name;
            ++compared;
        }
    }
    EXPECT_GT(compared, 117 + 8 + 2 * 97);
    ClosePeModule(files[0]);
    ClosePeModule(files[1]);
}
