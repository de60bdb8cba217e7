// Draws a small scene into a window and writes it as PNG for a look by eye:
// filled shapes, a pattern brush, a masked blit, text in two fonts, a
// right-to-left line, and the classic edges and frame controls.
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>

namespace {

HFONT MakeFont(const wchar_t* face, int height, int weight, bool italic) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    std::wcscpy(lf.lfFaceName, face);
    return CreateFontIndirectW(&lf);
}

// A 12 x 12 diamond: the picture (red on black) and its mask (black where the picture is).
void MakeDiamond(HBITMAP* picture, HBITMAP* mask) {
    HDC dc = CreateCompatibleDC(nullptr);
    *picture = CreateCompatibleBitmap(dc, 12, 12);
    *mask = CreateCompatibleBitmap(dc, 12, 12);
    HGDIOBJ old = SelectObject(dc, *picture);
    for (int pass = 0; pass < 2; ++pass) {
        SelectObject(dc, pass == 0 ? *picture : *mask);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                bool inside = std::abs(x - 6) + std::abs(y - 6) <= 5;
                COLORREF c = pass == 0 ? (inside ? RGB(220, 0, 0) : RGB(0, 0, 0)) : (inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
                SetPixel(dc, x, y, c);
            }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

void DrawScene(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // Table background: a pattern brush.
    HDC tileDc = CreateCompatibleDC(dc);
    HBITMAP tile = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ oldTile = SelectObject(tileDc, tile);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(tileDc, x, y, ((x + y) % 8 < 4) ? RGB(0, 110, 40) : RGB(0, 90, 30));
    SelectObject(tileDc, oldTile);
    DeleteDC(tileDc);
    HBRUSH felt = CreatePatternBrush(tile);
    DeleteObject(tile);
    FillRect(dc, &client, felt);

    // Shapes.
    HBRUSH yellow = CreateSolidBrush(RGB(250, 220, 0));
    HPEN thick = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, yellow);
    HGDIOBJ oldPen = SelectObject(dc, thick);
    Ellipse(dc, 10, 10, 70, 50);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, 80, 10, 130, 60);
    POINT triangle[3] = {{140, 60}, {165, 10}, {190, 60}};
    HBRUSH blue = CreateSolidBrush(RGB(30, 60, 200));
    SelectObject(dc, blue);
    Polygon(dc, triangle, 3);
    MoveToEx(dc, 10, 65, nullptr);
    LineTo(dc, 190, 65);

    // A masked blit of a diamond onto a white card.
    RECT card{200, 10, 250, 80};
    FillRect(dc, &card, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &card, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBITMAP picture, mask;
    MakeDiamond(&picture, &mask);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldMemory = SelectObject(memory, mask);
    BitBlt(dc, 219, 39, 12, 12, memory, 0, 0, SRCAND);
    SelectObject(memory, picture);
    BitBlt(dc, 219, 39, 12, 12, memory, 0, 0, SRCPAINT);
    // The same diamond stretched and mirrored.
    StretchBlt(dc, 290, 10, -24, 24, memory, 0, 0, 12, 12, SRCCOPY);
    SelectObject(memory, oldMemory);
    DeleteDC(memory);

    // Text in two fonts.
    HFONT bold = MakeFont(L"Arial", -18, FW_BOLD, false);
    HFONT serif = MakeFont(L"Times New Roman", -15, FW_NORMAL, true);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(dc, bold);
    RECT title{10, 80, 310, 104};
    DrawTextW(dc, L"Texte && &Menu", -1, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, serif);
    SetTextColor(dc, RGB(255, 240, 160));
    RECT body{10, 106, 180, 160};
    DrawTextW(dc, L"Un c\u0153ur léger, des mots qui vont à la ligne.", -1, &body, DT_WORDBREAK);
    RECT cut{190, 106, 310, 124};
    DrawTextW(dc, L"Une ligne trop longue pour sa boîte", -1, &cut, DT_SINGLELINE | DT_END_ELLIPSIS);

    // A right-to-left line: mirrored layout, text from the right edge, glyphs upright.
    SetLayout(dc, LAYOUT_RTL);
    SelectObject(dc, bold);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(200, 200, 255));
    RECT rtl{10, 165, 160, 190};
    DrawTextW(dc, L"Nord \u2192 Est", -1, &rtl, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_RTLREADING);
    SetLayout(dc, 0);
    SetBkMode(dc, TRANSPARENT);

    // Classic edges and frame controls.
    RECT raised{190, 130, 240, 160};
    FillRect(dc, &raised, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &raised, EDGE_RAISED, BF_RECT);
    RECT sunken{250, 130, 300, 160};
    FillRect(dc, &sunken, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT);
    RECT check{12, 170, 25, 183}, radio{32, 170, 45, 183}, close{55, 168, 71, 182};
    DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    DrawFrameControl(dc, &radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    RECT focus{80, 167, 120, 185};
    DrawFocusRect(dc, &focus);

    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    ReleaseDC(hwnd, dc);
    DeleteObject(bold);
    DeleteObject(serif);
    DeleteObject(picture);
    DeleteObject(mask);
    DeleteObject(felt);
    DeleteObject(yellow);
    DeleteObject(blue);
    DeleteObject(thick);
}

TEST(Scene, DrawsIntoAWindowAndWritesAPng) {
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"SceneTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"SceneTestWindow", L"scene", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr, nullptr, nullptr);
    HeadlessPumpMessages();
    DrawScene(hwnd);
    // A few landmarks: the felt, the ellipse's fill, the diamond through its mask, the card around it.
    COLORREF felt = HeadlessPixel(hwnd, 2, 195);
    EXPECT_TRUE(felt == RGB(0, 110, 40) || felt == RGB(0, 90, 30));
    EXPECT_EQ(HeadlessPixel(hwnd, 40, 30), RGB(250, 220, 0));
    EXPECT_EQ(HeadlessPixel(hwnd, 225, 45), RGB(220, 0, 0));
    EXPECT_EQ(HeadlessPixel(hwnd, 205, 20), RGB(255, 255, 255));
    EXPECT_EQ(HeadlessPixel(hwnd, 105, 35), RGB(255, 255, 255));
    // The right-to-left line's background sits at the right of the window.
    EXPECT_EQ(HeadlessPixel(hwnd, 305, 170), RGB(200, 200, 255));
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/platform_scene.png";
    ASSERT_TRUE(HeadlessWritePng(hwnd, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    DestroyWindow(hwnd);
}

}  // namespace
