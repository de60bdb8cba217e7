// Writes one PNG sheet of the artwork, for looking at the decks as a player
// would: the 32 faces of each deck, the backs of each kind, and the suit
// symbols of every size drawn through their masks on the table's green.
// Blocks, top to bottom: the built-in deck, CartesVelmor32_73.card,
// CartesVelmor32_93.card, the backs (built-in tiles filled into a card and
// alone, then the backs of the two files), the suit symbols of sizes 0 to 4
// and the corner pictures, then the awards, button pictures and corners.
#include "deck_art_dib.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace deck_art;

namespace {

constexpr std::uint32_t kTable = 0x1E6E3C;   // a card-table green
constexpr int kGap = 6;

// The picture as a cairo surface; with a mask, composed on the table colour
// the way the painters do it (AND with the mask, then OR with the picture).
cairo_surface_t* ToSurface(const Picture& p, const Picture* mask = nullptr) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.width, p.height);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t c = p.At(x, y);
            if (mask) c = (kTable & mask->At(x, y)) | c;
            px[y * stride + x] = c;
        }
    cairo_surface_mark_dirty(s);
    return s;
}

struct Sheet {
    cairo_surface_t* surface;
    cairo_t* cr;
    int y = kGap;
    int failures = 0;

    Sheet(int w, int h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, ((kTable >> 16) & 0xFF) / 255.0, ((kTable >> 8) & 0xFF) / 255.0, (kTable & 0xFF) / 255.0);
        cairo_paint(cr);
    }
    ~Sheet() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // A thin light rule between the blocks (no text: the sheet needs no fonts).
    void Title(const std::string&) {
        cairo_set_source_rgb(cr, 0.75, 0.85, 0.75);
        cairo_rectangle(cr, kGap, y + 4, cairo_image_surface_get_width(surface) - 2 * kGap, 1);
        cairo_fill(cr);
        y += 10;
    }
    void Put(cairo_surface_t* s, int x, int atY) {
        cairo_set_source_surface(cr, s, x, atY);
        cairo_paint(cr);
        cairo_surface_destroy(s);
    }
    // Four rows of eight faces, clubs to spades, seven to ace.
    void Faces(const std::function<bool(const std::string&, Picture*)>& load) {
        int h = 0;
        for (int s = 0; s < 4; ++s) {
            int x = kGap;
            for (int r = 0; r < 8; ++r) {
                Picture p;
                if (!load(std::string("v_") + kSuitCodes[s] + kRankCodes[r], &p)) { ++failures; continue; }
                Put(ToSurface(p), x, y);
                x += p.width + kGap;
                h = p.height;
            }
            y += h + kGap;
        }
    }
};

// A tiled back as the painters fill a card with it: margin, inner frame,
// then the picture without its two outer rings repeated.
cairo_surface_t* TiledCard(const Picture& tile, int w, int h) {
    Picture card;
    card.width = w;
    card.height = h;
    card.rgb.assign(static_cast<size_t>(w * h), tile.At(0, 0));
    int tw = tile.width - 4, th = tile.height - 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool frame = x == 3 || y == 3 || x == w - 4 || y == h - 4;
            if (x < 3 || y < 3 || x > w - 4 || y > h - 4) continue;
            card.rgb[static_cast<size_t>(y * w + x)] = frame ? tile.At(1, 1) : tile.At(2 + (x - 4) % tw, 2 + (y - 4) % th);
        }
    return ToSurface(card);
}

}  // namespace

TEST(DeckArtSheet, WritesEveryDeckIntoOnePng) {
    Sheet sheet(8 * (93 + kGap) + kGap, 2100);
    PeModule* decks[2] = {OpenPeModuleFile(DeckFilePath(73).c_str(), nullptr),
                          OpenPeModuleFile(DeckFilePath(93).c_str(), nullptr)};
    ASSERT_NE(decks[0], nullptr);
    ASSERT_NE(decks[1], nullptr);

    sheet.Title("Jeu intégré (73 x 99, 16 couleurs)");
    sheet.Faces([](const std::string& n, Picture* p) { return LoadProgramPicture(n, p); });
    sheet.Title("CartesVelmor32_73.card");
    sheet.Faces([&](const std::string& n, Picture* p) { return LoadModulePicture(decks[0], n, p); });
    sheet.Title("CartesVelmor32_93.card");
    sheet.Faces([&](const std::string& n, Picture* p) { return LoadModulePicture(decks[1], n, p); });

    sheet.Title("Dos : v_b1 ... v_b9 du jeu intégré, puis les dos des deux fichiers");
    int x = kGap;
    for (int n = 1; n <= 9; ++n) {
        Picture tile;
        if (!LoadProgramPicture("v_b" + std::to_string(n), &tile)) { ++sheet.failures; continue; }
        sheet.Put(TiledCard(tile, 36, 50), x, sheet.y);
        sheet.Put(ToSurface(tile), x, sheet.y + 54);
        x += 36 + kGap;
    }
    for (PeModule* deck : decks)
        for (int n = 1; n <= 4; ++n) {
            Picture back;
            if (!LoadModulePicture(deck, "v_b" + std::to_string(n), &back)) { ++sheet.failures; continue; }
            if (x + back.width > 8 * (93 + kGap)) { x = kGap; sheet.y += 126 + kGap; }
            sheet.Put(ToSurface(back), x, sheet.y);
            x += back.width + kGap;
        }
    sheet.y += 126 + kGap;

    sheet.Title("Symboles imag_ / mask_ (tailles 0 à 4) et coins cn_");
    x = kGap;
    for (int z = 0; z < 5; ++z)
        for (auto s : kSuitCodes) {
            Picture image, mask;
            std::string suffix = std::string(s) + std::to_string(z);
            if (!LoadProgramPicture("imag_" + suffix, &image) || !LoadProgramPicture("mask_" + suffix, &mask)) {
                ++sheet.failures;
                continue;
            }
            sheet.Put(ToSurface(image, &mask), x, sheet.y);
            x += image.width + 3;
        }
    sheet.y += 29 + kGap;
    x = kGap;
    for (auto s : kSuitCodes) {
        Picture p;
        if (LoadProgramPicture(std::string("cn_") + s, &p)) sheet.Put(ToSurface(p), x, sheet.y);
        x += 13;
        for (auto r : kRankCodes) {
            if (LoadProgramPicture(std::string("cn_") + s + r, &p)) sheet.Put(ToSurface(p), x, sheet.y);
            x += 13;
        }
        x += 6;
    }
    sheet.y += 14 + kGap;

    sheet.Title("Médailles, coupes, boutons, coins arrondis");
    x = kGap;
    const char* const awards[][2] = {{"medaille", "medaille_m"}, {"medaille_g", "medaille_m"}, {"coupe", "coupe_m"},
                                     {"coupe_g", "coupe_m"}, {"noupar", "noupar_m"}, {"compar", "compar_m"},
                                     {"finrap", "finrap_m"}};
    for (auto& a : awards) {
        Picture image, mask;
        if (!LoadProgramPicture(a[0], &image) || !LoadProgramPicture(a[1], &mask)) {
            ++sheet.failures;
            continue;
        }
        sheet.Put(ToSurface(image, &mask), x, sheet.y);
        x += image.width + kGap;
    }
    for (const char* corner : {"coinv_hg", "coinp_hg", "coinb_hg", "coing_hg", "test_rtl"}) {
        Picture p;
        if (!LoadProgramPicture(corner, &p)) { ++sheet.failures; continue; }
        sheet.Put(ToSurface(p), x, sheet.y);
        x += p.width + kGap;
    }
    sheet.y += 45 + kGap;
    sheet.Title("Barre d'outils");
    for (int size : {0, 3}) {
        x = kGap;
        for (int icon = 1; icon <= 61; ++icon) {
            Picture p;
            if (!LoadProgramPicture(icon + 100 * size, &p)) { ++sheet.failures; continue; }
            if (x + p.width > 8 * (93 + kGap)) { x = kGap; sheet.y += p.height + 2; }
            sheet.Put(ToSurface(p), x, sheet.y);
            x += p.width + 2;
        }
        sheet.y += (size == 0 ? 16 : 45) + kGap;
    }
    for (PeModule* deck : decks) ClosePeModule(deck);

    EXPECT_EQ(sheet.failures, 0);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/deck_art_sheet.png";
    EXPECT_EQ(cairo_surface_write_to_png(sheet.surface, path.c_str()), CAIRO_STATUS_SUCCESS);
}
