// deckgen: draws the program's card deck and pictures at build time.
//
//   deckgen <output folder>
//
// writes, each with a list "bitmaps.txt" of lines BITMAP <tab> name <tab> file:
//   builtin/  the deck built into the program (73 x 99 faces in 16 colours)
//   program/  the program's other pictures (corners, awards, button and toolbar pictures)
//   deck73/, deck93/  the pictures of the two supplied deck files
//   Fonds/    the table backgrounds that come with the program
#include "tools/deckgen/card_backs.h"
#include "tools/deckgen/card_faces.h"
#include "tools/deckgen/program_pictures.h"
#include "tools/deckgen/raster.h"
#include "tools/deckgen/suit_shapes.h"
#include "tools/deckgen/table_textures.h"
#include "tools/deckgen/toolbar_icons.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Indexed by suit and rank to build picture names such as v_h10 for suit 2, rank 6. The rank codes
// must stay in RankIndex order, with 10 after k.
const char* const kSuitCodes[4] = {"c", "d", "h", "s"};
const char* const kRankCodes[8] = {"7", "8", "9", "j", "q", "k", "10", "a"};

// One output folder: the lines for its bitmaps.txt and a flag that turns false at the first failed
// write and stays so.
struct Output {
    fs::path folder;
    std::vector<std::string> lines;
    bool ok = true;

    std::string Path(const std::string& name) const { return (folder / (name + ".bmp")).string(); }
    // A failed picture is reported and still listed, and the run goes on, with the failure kept in
    // ok for Finish.
    void Record(const std::string& name, bool written) {
        ok = ok && written;
        if (!written) std::fprintf(stderr, "deckgen: cannot write %s\n", Path(name).c_str());
        lines.push_back("BITMAP\t" + name + "\t" + name + ".bmp");
    }
    // Call it after the last Record, since it writes the lines gathered so far. Binary mode keeps
    // plain line feeds on Windows. The result is false if the list cannot be opened or a picture
    // failed earlier.
    bool Finish() {
        std::FILE* f = std::fopen((folder / "bitmaps.txt").string().c_str(), "wb");
        if (!f) return false;
        for (auto& l : lines) std::fprintf(f, "%s\n", l.c_str());
        std::fclose(f);
        return ok;
    }
};

// What differs between decks; faceBits is the colour depth of the faces, 4 for 16 colours or 8 for
// 256.
struct DeckShape {
    int faceWidth, faceHeight, faceBits;
    int cornerWidth, cornerHeight;
    bool tileBacks;   // the built-in deck's nine small backs, else whole-card backs
};

void WriteFaces(Output& out, const DeckShape& shape) {
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 8; ++r) {
            // Each card gets a fresh canvas, so no drawing or cairo state carries over to the
            // next.
            Canvas c(shape.faceWidth, shape.faceHeight);
            DrawCardFace(c, s, r);
            std::string name = std::string("v_") + kSuitCodes[s] + kRankCodes[r];
            out.Record(name, WriteBmpPalettised(out.Path(name), c, shape.faceBits, {kWhite, kBlack}));
        }
}

void WriteBacks(Output& out, const DeckShape& shape) {
    if (shape.tileBacks) {
        for (int n = 1; n <= 9; ++n) {
            Canvas c(TileBackWidth(n), TileBackHeight(n));
            DrawTileBack(c, n);
            std::string name = "v_b" + std::to_string(n);
            // Back 1 is stored with a 4-bit palette, the other eight in 24-bit colour.
            out.Record(name, n == 1 ? WriteBmpPalettised(out.Path(name), c, 4, {kWhite}) : WriteBmp24(out.Path(name), c));
        }
        return;
    }
    for (int n = 1; n <= kFullBackDesigns; ++n) {
        Canvas c(shape.faceWidth, shape.faceHeight);
        DrawFullBack(c, n);
        std::string name = "v_b" + std::to_string(n);
        out.Record(name, WriteBmp24(out.Path(name), c));
    }
}

void WriteSuitSymbols(Output& out) {
    // Five sizes of four suits, each as a mask and an image, make 40 files.
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < 4; ++s) {
            Canvas c(SuitSymbolWidth(z), SuitSymbolHeight(z));
            DrawSuitSymbol(c, s);
            std::string suffix = std::string(kSuitCodes[s]) + std::to_string(z);
            out.Record("mask_" + suffix, WriteBmpMask(out.Path("mask_" + suffix), c, true));
            // The mask has to be written first: FlattenOnBlack changes the canvas, which then
            // serves for the image alone.
            FlattenOnBlack(c);
            out.Record("imag_" + suffix, WriteBmpPalettised(out.Path("imag_" + suffix), c, 4, {kBlack}));
        }
}

void WriteCornerPictures(Output& out, const DeckShape& shape) {
    // Each suit yields one suit picture and eight rank pictures, 36 in all; suit 2 gives cn_h and
    // cn_h7 to cn_ha.
    for (int s = 0; s < 4; ++s) {
        Canvas suit(shape.cornerWidth, shape.cornerHeight);
        DrawCornerSuitPicture(suit, s);
        std::string name = std::string("cn_") + kSuitCodes[s];
        out.Record(name, WriteBmpPalettised(out.Path(name), suit, 4, {kWhite}));
        for (int r = 0; r < 8; ++r) {
            Canvas rank(shape.cornerWidth, shape.cornerHeight);
            DrawCornerRankPicture(rank, s, r);
            std::string rankName = name + kRankCodes[r];
            out.Record(rankName, WriteBmpPalettised(out.Path(rankName), rank, 4, {kWhite}));
        }
    }
}

// The folder must exist before the first picture is written; create_directories makes missing
// parents too, accepts an existing folder, and throws if it fails, so that error does not come
// back as false.
bool WriteDeck(const fs::path& folder, const DeckShape& shape) {
    Output out;
    out.folder = folder;
    fs::create_directories(folder);
    WriteFaces(out, shape);
    WriteBacks(out, shape);
    WriteSuitSymbols(out);
    WriteCornerPictures(out, shape);
    return out.Finish();
}

// Leaves the canvas flattened, so a caller can't take a mask from it afterwards. The mask is
// written only when it has a name.
void WriteMasked(Output& out, Canvas& c, const std::string& name, const std::string& maskName) {
    if (!maskName.empty()) out.Record(maskName, WriteBmpMask(out.Path(maskName), c, true));
    FlattenOnBlack(c);
    out.Record(name, WriteBmp24(out.Path(name), c));
}

bool WriteProgramPictures(const fs::path& folder) {
    Output out;
    out.folder = folder;
    fs::create_directories(folder);
    for (char kind : {'v', 'p', 'b', 'g'}) {
        Canvas c(kCornerSize, kCornerSize);
        DrawCornerQuarter(c, kind);
        std::string name = std::string("coin") + kind + "_hg";
        out.Record(name, WriteBmp24(out.Path(name), c));
    }
    struct Item { Award award; const char* name; const char* mask; int w, h; };
    const Item items[] = {
        {Award::kMedal, "medaille", "medaille_m", kAwardWidth, kAwardHeight},
        {Award::kMedalReplay, "medaille_g", "", kAwardWidth, kAwardHeight},
        {Award::kCup, "coupe", "coupe_m", kAwardWidth, kAwardHeight},
        {Award::kCupReplay, "coupe_g", "", kAwardWidth, kAwardHeight},
        {Award::kNewGame, "noupar", "noupar_m", kButtonPictureSize, kButtonPictureSize},
        {Award::kCompare, "compar", "compar_m", kButtonPictureSize, kButtonPictureSize},
        {Award::kQuickFinish, "finrap", "finrap_m", kButtonPictureSize, kButtonPictureSize},
    };
    for (const Item& item : items) {
        Canvas c(item.w, item.h);
        DrawAwardPicture(c, item.award);
        WriteMasked(out, c, item.name, item.mask);
    }
    // Toolbar pictures: resource number (command - 999) + 100 x size index.
    for (int size = 0; size < 4; ++size)
        for (int i = 0; i < kToolbarIconCount; ++i) {
            Canvas c(ToolbarIconWidth(size), ToolbarIconHeight(size));
            DrawToolbarIcon(c, 1000 + i);
            // Size 2, picture 4 is drawn as command 1004 and named 205. The numbers stay distinct
            // as long as there are at most 100 pictures per size.
            std::string name = std::to_string(i + 1 + 100 * size);
            out.Record(name, WriteBmp24(out.Path(name), c));
        }
    for (int which = 0; which < 2; ++which) {
        Canvas tip(kTipPictureWidth, kTipPictureHeight);
        DrawTipPicture(tip, which);
        const std::string name = "astuce" + std::to_string(which);
        out.Record(name, WriteBmpPalettised(out.Path(name), tip, 8, {Rgb{255, 255, 255}, Rgb{0, 0, 0}}));
    }
    for (const char* host : {"aidehtm_l", "aidehtm_m"})
        for (int which = 0; which < 2; ++which) {
            Canvas notice(kHelpNoticePictureWidth, kHelpNoticePictureHeight);
            DrawHelpNoticePicture(notice, which);
            // Both name stems get the same two pictures: aidehtm_l1 and aidehtm_m1 are drawn with
            // which = 0.
            const std::string name = host + std::to_string(which + 1);
            out.Record(name, WriteBmp24(out.Path(name), notice));
        }
    for (int size = 0; size < kAboutPictureCount; ++size) {
        // Widths and heights are parallel tables and need kAboutPictureCount entries each.
        Canvas photo(kAboutPictureWidths[size], kAboutPictureHeights[size]);
        DrawAboutPicture(photo);
        const std::string name = "photo_" + std::to_string(size);
        out.Record(name, WriteBmpPalettised(out.Path(name), photo, 8, {Rgb{255, 255, 255}, Rgb{0, 0, 0}}));
    }
    Canvas rtl(2, 2);
    DrawRtlTestPicture(rtl);
    out.Record("test_rtl", WriteBmp24(out.Path("test_rtl"), rtl));
    return out.Finish();
}

// Works without Output: the names carry their extension and no bitmaps.txt is written here.
bool WriteBackgrounds(const fs::path& folder) {
    fs::create_directories(folder);
    struct Item { TableTexture texture; const char* file; };
    const Item items[] = {{TableTexture::kGreenFelt, "fond_vert.bmp"}, {TableTexture::kOchre, "fond_ocre.bmp"},
                          {TableTexture::kBrownMarble, "marbre_brun.bmp"}};
    bool ok = true;
    for (const Item& item : items) {
        Canvas c(kTableTextureSize, kTableTextureSize);
        DrawTableTexture(c, item.texture);
        // The write stands left of the &&, so the remaining backgrounds are still written after
        // one fails.
        ok = WriteBmp24((folder / item.file).string(), c) && ok;
    }
    return ok;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 if a write failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: deckgen <output folder>\n");
        return 2;
    }
    fs::path root = argv[1];
    bool ok = WriteDeck(root / "builtin", {73, 99, 4, 11, 14, true});
    // As the call comes before && ok, the later folders are still produced after a failed write
    // and the exit code still shows it.
    ok = WriteDeck(root / "deck73", {73, 99, 8, 11, 14, false}) && ok;
    ok = WriteDeck(root / "deck93", {93, 126, 8, 14, 18, false}) && ok;
    ok = WriteProgramPictures(root / "program") && ok;
    ok = WriteBackgrounds(root / "Fonds") && ok;
    return ok ? 0 : 1;
}
