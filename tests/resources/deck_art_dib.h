// Test helpers for the artwork: a small, bounds-checked decoder of the
// pictures our generator writes (BMP files and bitmap resources of deck
// files: a 40-byte header, 1, 4, 8 or 24 bits, no compression).
#pragma once

#include "platform/platform.h"
#include "platform/system/pe_module.h"

#include "deck_art_paths.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace deck_art {

// Gives the artwork tests one pixel form, so that pictures from a BMP file, the program's
// resources or an opened deck module can be compared directly. Each loader finds the bytes and
// passes the header, colour table and pixels to DecodeDib, which checks them and fills the
// caller's Picture. The pixels are copied, so a Picture outlives its module. False means either
// that the picture was not found or that it could not be decoded.
struct Picture {
    int width = 0, height = 0, bits = 0;
    std::vector<std::uint32_t> rgb;   // 0xRRGGBB, top row first
    std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

inline std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte becomes unsigned before its shift, because as an int a value of 0x80 or more
    // would reach the sign bit.
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A DIB: the info header, the colour table, then the pixels.
inline bool DecodeDib(const std::uint8_t* dib, size_t size, Picture* out) {
    if (size < 40 || Le32(dib) != 40) return false;
    auto width = static_cast<std::int32_t>(Le32(dib + 4)), height = static_cast<std::int32_t>(Le32(dib + 8));
    int bits = dib[14] | (dib[15] << 8);
    // A negative height, which marks a top-down bitmap, is refused, so the row flip below always
    // applies. The 4096 limit also keeps width * bits well inside an int.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || Le32(dib + 16) != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    std::uint32_t colours = Le32(dib + 32);
    // Zero stands for a full table, such as 16 entries at 4 bits.
    if (bits <= 8 && colours == 0) colours = 1u << bits;
    if (bits == 24) colours = 0;
    if (colours > 256) return false;
    // Rows are padded to 4 bytes: 73 pixels of 4 bits make 292 bits, and (292 + 31) / 32 * 4 gives
    // 40 bytes.
    size_t row = static_cast<size_t>((width * bits + 31) / 32 * 4);
    size_t pixels = 40 + 4 * static_cast<size_t>(colours);
    // The table's end is tested first, since size - pixels would otherwise wrap round.
    if (pixels > size || row * static_cast<size_t>(height) > size - pixels) return false;
    out->width = width;
    out->height = height;
    out->bits = bits;
    out->rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* r = dib + pixels + row * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* c;
            if (bits == 24) {
                c = r + 3 * x;
            } else {
                int bit = x * bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                unsigned v = (r[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // A short table may not cover the index. By now out is partly filled, so its
                // contents mean nothing after false.
                if (v >= colours) return false;
                c = dib + 40 + 4 * v;
            }
            out->rgb[static_cast<size_t>(y * width + x)] = (c[2] << 16) | (c[1] << 8) | c[0];
        }
    }
    return true;
}

inline bool LoadBmpFile(const std::string& path, Picture* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    // Decoding starts right after the 14-byte file header, whose pixel offset is not consulted.
    return bytes.size() > 14 && bytes[0] == 'B' && bytes[1] == 'M' && DecodeDib(bytes.data() + 14, bytes.size() - 14, out);
}

// A bitmap of the built-in deck or of the program, as the generator drew it.
inline bool LoadBuiltinPicture(const std::string& folder, const std::string& name, Picture* out) {
    return LoadBmpFile(std::string(QUORVIN_ART_DIR) + "/" + folder + "/" + name + ".bmp", out);
}

// A picture as the program finds it among its own resources.
inline bool LoadProgramPicture(const std::string& name, Picture* out) {
    std::wstring wide(name.begin(), name.end());
    const void* data = nullptr;
    DWORD size = 0;
    return FindProgramResource(nullptr, MAKEINTRESOURCEW(kPeResourceBitmap), wide.c_str(), &data, &size) &&
           DecodeDib(static_cast<const std::uint8_t*>(data), size, out);
}

inline bool LoadProgramPicture(int number, Picture* out) {
    const void* data = nullptr;
    DWORD size = 0;
    return FindProgramResource(nullptr, MAKEINTRESOURCEW(kPeResourceBitmap), MAKEINTRESOURCEW(number), &data, &size) &&
           DecodeDib(static_cast<const std::uint8_t*>(data), size, out);
}

// The module stays the caller's to open and close.
inline bool LoadModulePicture(const PeModule* module, const std::string& name, Picture* out) {
    std::wstring wide(name.begin(), name.end());
    PeResource r;
    return FindPeResource(module, MAKEINTRESOURCEW(kPeResourceBitmap), wide.c_str(), &r) && DecodeDib(r.data, r.size, out);
}

inline std::wstring DeckFilePath(int number) {
    std::string path = std::string(QUORVIN_CARD_DECKS_DIR) + "/CartesVelmor32_" + std::to_string(number) + ".card";
    return std::wstring(path.begin(), path.end());
}

inline const char* const kSuitCodes[4] = {"c", "d", "h", "s"};
// Names join a prefix, suit and rank, as in v_c7 or cn_h10; the sheet draws its faces in this
// order, with the ten after the king.
inline const char* const kRankCodes[8] = {"7", "8", "9", "j", "q", "k", "10", "a"};

}  // namespace deck_art
