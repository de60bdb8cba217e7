// One frame of a table of cards: a 1600 x 900 window filled with a pattern brush,
// 32 card-sized blits and 40 text runs, through the window's device context.
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>

namespace {

// Builds a hidden-surface scene once, a window, a card bitmap, a patterned brush and a font, then
// times painting it with the usual Win32 drawing calls on the headless backend. Table creates
// those objects in its constructor and frees them in its destructor, so neither cost falls in a
// timed loop. A whole frame paints background, cards and texts in that order, since each layer
// covers the one before. The part benchmarks run one layer each on a device context obtained
// before timing.
constexpr int kWidth = 1600, kHeight = 900, kCardWidth = 73, kCardHeight = 99;

struct Table {
    HWND window{};
    HDC cardDc{};
    HBITMAP card{};
    HBRUSH felt{};
    HFONT font{};
    Table() {
        HeadlessInstall();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"PaintBenchWindow";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, L"PaintBenchWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                 nullptr, nullptr, nullptr, nullptr);
        HeadlessPumpMessages();
        cardDc = CreateCompatibleDC(nullptr);
        card = CreateCompatibleBitmap(cardDc, kCardWidth, kCardHeight);
        // The card stays selected in cardDc for the life of the table, because PaintCards uses
        // that context as the source of its blits.
        SelectObject(cardDc, card);
        RECT r{0, 0, kCardWidth, kCardHeight};
        FillRect(cardDc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FrameRect(cardDc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HDC tileDc = CreateCompatibleDC(nullptr);
        HBITMAP tile = CreateCompatibleBitmap(tileDc, 64, 64);
        HGDIOBJ old = SelectObject(tileDc, tile);
        // The green value runs from 100 to 119: at x = 5, y = 3 the exclusive or is 6, which gives
        // 106.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) SetPixel(tileDc, x, y, RGB(0, 100 + (x ^ y) % 20, 40));
        // The tile must leave its context before the brush is made from it; the brush then keeps
        // its own pattern, so the bitmap can be deleted.
        SelectObject(tileDc, old);
        DeleteDC(tileDc);
        felt = CreatePatternBrush(tile);
        DeleteObject(tile);
        LOGFONTW lf{};
        // A negative height asks for the character height, without the internal leading, rather
        // than the cell height.
        lf.lfHeight = -14;
        std::wcscpy(lf.lfFaceName, L"Arial");
        font = CreateFontIndirectW(&lf);
    }
    // The context goes before the card, since a bitmap still selected in a context cannot be
    // deleted.
    ~Table() {
        DeleteDC(cardDc);
        DeleteObject(card);
        DeleteObject(felt);
        DeleteObject(font);
        DestroyWindow(window);
    }
    void PaintFrame() {
        HDC dc = GetDC(window);
        PaintBackground(dc);
        PaintCards(dc);
        PaintTexts(dc);
        ReleaseDC(window, dc);
    }
    void PaintBackground(HDC dc) {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, felt);
    }
    void PaintCards(HDC dc) {
        // Eight columns by four rows: card 31 is in column 7, row 3, at (1290, 650), and ends at
        // (1363, 749), inside the window.
        for (int i = 0; i < 32; ++i)
            BitBlt(dc, 100 + (i % 8) * 170, 80 + (i / 8) * 190, kCardWidth, kCardHeight, cardDc, 0, 0, SRCCOPY);
    }
    void PaintTexts(HDC dc) {
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        for (int i = 0; i < 40; ++i) {
            // Five columns by eight rows of 300 x 20 boxes: run 39 starts at (1260, 755) and ends
            // at (1560, 775).
            RECT r{20 + (i % 5) * 310, 20 + (i / 5) * 105, 320 + (i % 5) * 310, 40 + (i / 5) * 105};
            std::wstring text = L"Joueur du sud, ligne " + std::to_wstring(i);
            DrawTextW(dc, text.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        }
        // Puts the former font back, so that the table's font is selected nowhere when the
        // destructor deletes it.
        SelectObject(dc, old);
    }
};

void BM_PaintTableFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        table.PaintFrame();
        // The pixel lies in the first card, which starts at (100, 80), so the value read depends
        // on the painted frame.
        benchmark::DoNotOptimize(HeadlessPixel(table.window, 120, 100));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintTableFrame)->Unit(benchmark::kMillisecond);

// The three parts of the frame alone, to see where the time goes.
template <void (Table::*Part)(HDC)>
void BM_FramePart(benchmark::State& state) {
    Table table;
    // One context serves every pass, so GetDC and ReleaseDC are left out of the time, unlike in
    // PaintFrame.
    HDC dc = GetDC(table.window);
    for (auto _ : state) (table.*Part)(dc);
    ReleaseDC(table.window, dc);
}
BENCHMARK_TEMPLATE(BM_FramePart, &Table::PaintBackground)->Name("BM_PatternBackground")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FramePart, &Table::PaintCards)->Name("BM_32CardBlits")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FramePart, &Table::PaintTexts)->Name("BM_40TextRuns")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
