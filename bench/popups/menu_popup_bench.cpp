// Opening the tab menu against what a plain popup of the same picture costs. Each iteration makes a
// fresh menu, shows it at the cursor, adds its one item and text, places it, pumps until its first frame
// is painted, then hides it for good. The baseline creates, shows, paints and destroys a WS_POPUP of the
// menu's final size whose WM_PAINT draws the same frames and texts with FrameRect and DrawText in the
// same fonts. The binary's main prints the ratio after the run.
#include <benchmark/benchmark.h>

#include "bench/popups/popup_bench_texts.h"
#include "platform/window/window.h"
#include "popups/ZMenuPopupWnd.h"
#include "resources/library/Fonts.h"

namespace {

constexpr UINT kItemMessage = 0x1408;
constexpr const wchar_t* kItemText = L"Close tab";
constexpr POINT kCorner{640, 480};

// What the baseline paints: the menu's geometry (client coordinates) and its fonts.
struct Picture {
    RECT window{};
    int captionHeight = 0;
    RECT button{};
    RECT cell{};
    HFONT captionFont = nullptr;
    HFONT buttonFont = nullptr;
    HFONT gridFont = nullptr;
};

Picture& ThePicture()
{
    static Picture picture;
    return picture;
}

void DrawTextIn(HDC dc, HFONT font, const wchar_t* text, RECT r, UINT format)
{
    const HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text, -1, &r, format);
    SelectObject(dc, old);
}

LRESULT CALLBACK PlainMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const Picture& p = ThePicture();
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    const int width = p.window.right - p.window.left, height = p.window.bottom - p.window.top;
    const HBRUSH frame = CreateSolidBrush(0x666666);
    const HBRUSH face = CreateSolidBrush(0xE9E9E9);
    const RECT caption{0, 0, width, p.captionHeight}, body{0, p.captionHeight - 1, width, height};
    FrameRect(dc, &caption, frame);
    FrameRect(dc, &body, frame);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x333333);
    DrawTextIn(dc, p.captionFont, L"", RECT{4, 0, p.button.left, p.captionHeight}, DT_SINGLELINE | DT_VCENTER);
    FrameRect(dc, &p.button, frame);
    DrawTextIn(dc, p.buttonFont, L"X", p.button, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    FillRect(dc, &p.cell, face);
    DrawTextIn(dc, p.gridFont, kItemText, p.cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    DeleteObject(face);
    DeleteObject(frame);
    EndPaint(hwnd, &ps);
    return 0;
}

HWND MakeWindow(const wchar_t* className, WNDPROC procedure, DWORD style, RECT r, HWND owner)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    RegisterClassW(&wc);  // a class already there stays
    return CreateWindowExW(0, className, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr,
                           nullptr, nullptr);
}

// The tab strip standing in as the menu's owner.
struct Scene {
    Scene()
    {
        vexa::bench::RegisterPopupTexts();
        owner = MakeWindow(L"VexaBenchOwner", ::DefWindowProcW, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400},
                           nullptr);
        SetCursorPos(kCorner.x, kCorner.y);
        // The first menu loads the texts and faces; the runs measure menus after it.
        ZMenuPopupWnd first(2, false, L"");
        OpenMenu(first);
        first.Hide(true);
        platform::PumpMessages();
    }
    ~Scene()
    {
        DestroyWindow(owner);
        platform::PumpMessages();
    }
    // Opens the tab menu; false when it does not show.
    bool OpenMenu(ZMenuPopupWnd& menu) const
    {
        menu.Show(-1, -1, owner);
        menu.AddItem(kItemMessage, true);
        menu.SetItemText(1, 1, kItemText);
        menu.Reposition(L"", kCorner.x, kCorner.y);
        platform::PumpMessages();
        return IsWindowVisible(menu) != FALSE;
    }
    // Takes the geometry and fonts of a shown menu for the baseline.
    bool TakePicture() const
    {
        ZMenuPopupWnd menu(2, false, L"");
        if (!OpenMenu(menu))
            return false;
        Picture& p = ThePicture();
        GetWindowRect(menu, &p.window);
        p.captionHeight = menu.GetCaptionHeight();
        const HWND button = GetDlgItem(menu, ZOverlayBox::kCloseButtonId);
        GetWindowRect(button, &p.button);
        MapWindowPoints(nullptr, menu, reinterpret_cast<POINT*>(&p.button), 2);
        ZMenuGrid& grid = *menu.GetMenuGrid();
        p.cell = grid.CalcRectFromRowCol(1, 1);
        MapWindowPoints(grid.GetGridWindow(), menu, reinterpret_cast<POINT*>(&p.cell), 2);
        LOGFONTW caption{};
        caption.lfHeight = -MulDiv(8, 96, 72);
        caption.lfWeight = FW_BOLD;
        SetLogFontFaceName(caption, GetOverlayBoxCaptionFontFace());
        LOGFONTW buttonFont = static_cast<CFlatHoverBtn*>(CWnd::FromHandlePermanent(button))->GetLogFont();
        const LOGFONTW gridFont = grid.GetGridFont();
        p.captionFont = CreateFontIndirectW(&caption);
        p.buttonFont = CreateFontIndirectW(&buttonFont);
        p.gridFont = CreateFontIndirectW(&gridFont);
        menu.Hide(true);
        return !IsRectEmpty(&p.window);
    }
    HWND owner = nullptr;
};

void BM_ShowTabMenu(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        ZMenuPopupWnd menu(2, false, L"");
        if (!scene.OpenMenu(menu)) {
            state.SkipWithError("the menu did not show");
            return;
        }
        menu.Hide(true);
    }
    platform::PumpMessages();
}
BENCHMARK(BM_ShowTabMenu);

void BM_PlainPopupOfTheMenusPicture(benchmark::State& state)
{
    Scene scene;
    if (!scene.TakePicture()) {
        state.SkipWithError("the menu was never placed");
        return;
    }
    const RECT r = ThePicture().window;
    for (auto _ : state) {
        const HWND popup = MakeWindow(L"VexaBenchPlainMenu", PlainMenuProc, WS_POPUP, r, scene.owner);
        ShowWindow(popup, SW_SHOW);
        platform::PumpMessages();
        DestroyWindow(popup);
    }
    platform::PumpMessages();
    Picture& p = ThePicture();
    for (HFONT* font : {&p.captionFont, &p.buttonFont, &p.gridFont}) {
        DeleteObject(*font);
        *font = nullptr;
    }
}
BENCHMARK(BM_PlainPopupOfTheMenusPicture);

}  // namespace
