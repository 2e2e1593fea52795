// Dialogs from templates: dialog units from the font's base units, the order of creation with
// WM_INITDIALOG inside it, the dialog keyboard (Enter, Escape, Tab), modal dialogs and templates read
// from a resource module.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icons.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "platform/resources/resource_file.h"
#include "platform/text/fonts.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/dialog_items.h"
#include "tests/support/temp_dir.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

constexpr int kEdit = 101;
constexpr int kLabel = 102;

// 8-point synthetic face: at 96 dpi an em of 11 pixels, so the base units are (7 + 1) / 2 = ... computed
// by the dialog manager through the same measuring calls.
platform::DialogTemplate Sample(DWORD editStyle = ES_AUTOHSCROLL)
{
    platform::DialogTemplate t;
    t.style = WS_POPUP | DS_SETFONT;
    t.x = 10;
    t.y = 20;
    t.cx = 160;
    t.cy = 80;
    t.title = L"Sample";
    t.pointSize = 8;
    t.faceName = platform::text::kSyntheticFaceName;
    using O = platform::DialogClassOrdinal;
    t.items.push_back(DialogItem(static_cast<WORD>(O::Static), L"", 0, kLabel, 5, 5, 60, 8, L"Name:"));
    t.items.push_back(
        DialogItem(static_cast<WORD>(O::Edit), L"", WS_TABSTOP | WS_BORDER | editStyle, kEdit, 70, 5, 80, 12));
    t.items.push_back(
        DialogItem(static_cast<WORD>(O::Button), L"", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 50, 60, 50, 14, L"OK"));
    t.items.push_back(DialogItem(static_cast<WORD>(O::Button), L"", WS_TABSTOP, IDCANCEL, 105, 60, 50, 14, L"Cancel"));
    return t;
}

struct DialogLog {
    std::vector<UINT> messages;
    std::vector<int> commands;
    HWND initFocus = nullptr;
    LPARAM initParam = 0;
    bool itemsAtInit = false;
    INT_PTR answerInit = TRUE;
    bool endOnCommand = false;
};
DialogLog* g_log = nullptr;

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!g_log)
        return FALSE;
    g_log->messages.push_back(message);
    switch (message) {
    case WM_INITDIALOG:
        g_log->initFocus = reinterpret_cast<HWND>(wParam);
        g_log->initParam = lParam;
        g_log->itemsAtInit = GetDlgItem(dialog, IDCANCEL) != nullptr;
        return g_log->answerInit;
    case WM_COMMAND:
        if (HIWORD(wParam) != 0)
            return FALSE;  // a control's notification, not a command
        g_log->commands.push_back(LOWORD(wParam));
        if (g_log->endOnCommand)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

class DialogTest : public ControlTest {
protected:
    DialogTest() { g_log = &log_; }
    ~DialogTest() override { g_log = nullptr; }
    DialogLog log_;
};

TEST_F(DialogTest, DialogUnitsOfMsSansSerif8AreThoseOfWindows)
{
    // The base units of MS Sans Serif 8 at 96 dpi are 6 by 13: 100 by 60 dialog units are 150 by 98 pixels.
    platform::DialogTemplate t = Sample();
    t.faceName = L"MS Sans Serif";
    t.items.clear();
    const HWND dialog = CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0);
    ASSERT_TRUE(dialog);
    RECT r{0, 0, 100, 60};
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r, (RECT{0, 0, 150, 98}));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, OutsizedTemplatesAreRefusedAndAnOverlappedOneKeepsItsClientSize)
{
    const std::size_t objects = platform::gdi::LiveObjectCount();
    platform::DialogTemplate t = Sample();
    t.pointSize = 36915;  // an em of some 49000 pixels
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0), nullptr);
    t = Sample();
    t.cx = t.cy = 32000;
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0), nullptr);
    EXPECT_EQ(platform::gdi::LiveObjectCount(), objects);
    // An overlapped template gets a caption, and its client area keeps the template's size.
    t = Sample();
    t.style &= ~WS_POPUP;
    t.items.clear();
    const HWND overlapped = CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0);
    ASSERT_NE(overlapped, nullptr);
    RECT size{0, 0, t.cx, t.cy}, client{};
    MapDialogRect(overlapped, &size);
    GetClientRect(overlapped, &client);
    EXPECT_EQ(client, size);
    DestroyWindow(overlapped);
    t.cx = t.cy = 32000;
    // A child dialog draws into its top-level window's surface: its size is not limited.
    t.style |= WS_CHILD;
    t.style &= ~WS_POPUP;
    t.items.clear();
    const HWND child = CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0);
    EXPECT_NE(child, nullptr);
    DestroyWindow(child);
}

TEST_F(DialogTest, ADialogComesFromItsTemplateInDialogUnitsWithWmInitDialogInsideTheCreation)
{
    const platform::DialogTemplate t = Sample();
    const HWND dialog = CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 1234);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(log_.messages.front(), static_cast<UINT>(WM_SETFONT));  // before the items
    EXPECT_TRUE(log_.itemsAtInit);
    EXPECT_EQ(log_.initParam, 1234);
    EXPECT_EQ(log_.initFocus, GetDlgItem(dialog, kEdit));  // the first tab stop
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kEdit));
    wchar_t name[16] = {};
    GetClassNameW(dialog, name, 16);
    EXPECT_STREQ(name, WC_DIALOG);

    // Items sit where MapDialogRect puts their template rectangles, with the dialog's font.
    RECT expected{70, 5, 150, 17};
    ASSERT_TRUE(MapDialogRect(dialog, &expected));
    RECT actual;
    GetWindowRect(GetDlgItem(dialog, kEdit), &actual);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual, expected);
    RECT client;
    GetClientRect(dialog, &client);
    RECT size{0, 0, 160, 80};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client, size);
    const LRESULT font = SendMessageW(dialog, WM_GETFONT, 0, 0);
    EXPECT_NE(font, 0);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDOK), WM_GETFONT, 0, 0), font);
    // The base units come from the font: a wider face gives wider items.
    HDC dc = GetDC(nullptr);
    SelectObject(dc, reinterpret_cast<HFONT>(font));
    SIZE letters{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(expected.left, MulDiv(70, (letters.cx / 26 + 1) / 2, 4));
    // A popup dialog is placed relative to its owner's client area; the template had no WS_VISIBLE.
    RECT window;
    GetWindowRect(dialog, &window);
    RECT origin{10, 20, 10, 20};
    MapDialogRect(dialog, &origin);
    EXPECT_EQ(window.left, 100 + origin.left);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, kLabel)), kLabel);
}

TEST_F(DialogTest, EnterAndEscapeBecomeOkAndCancelUnlessTheFocusWantsThem)
{
    platform::DialogTemplate t = Sample();
    t.style |= WS_VISIBLE;
    const HWND dialog = CreateDialogIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0);
    ASSERT_TRUE(dialog);
    const int pre = platform::AddPreTranslateHandler([&](MSG& msg) { return IsDialogMessageW(dialog, &msg) != 0; });
    SetFocus(GetDlgItem(dialog, kEdit));
    input::KeyPress(VK_RETURN);
    input::KeyPress(VK_ESCAPE);
    input::KeyPress(VK_TAB);
    platform::PumpMessages();
    EXPECT_EQ(log_.commands, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));  // Tab moved on
    input::KeyPress(VK_TAB);
    input::KeyPress(VK_RETURN);  // Enter on a push button clicks that button
    platform::PumpMessages();
    EXPECT_EQ(log_.commands.back(), IDCANCEL);
    platform::RemovePreTranslateHandler(pre);

    // A multi-line edit with ES_WANTRETURN keeps Enter.
    log_.commands.clear();
    platform::DialogTemplate multi = Sample(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN);
    multi.style |= WS_VISIBLE;
    const HWND second = CreateDialogIndirectParamW(nullptr, &multi, parent_, DialogProcedure, 0);
    const HWND edit = GetDlgItem(second, kEdit);
    SetFocus(edit);
    MSG enter{edit, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(second, &enter));
    MSG character{edit, WM_CHAR, L'\r', 0, 0, {}};
    IsDialogMessageW(second, &character);
    EXPECT_TRUE(log_.commands.empty());
    EXPECT_EQ(Text(edit), L"\r\n");
}

TEST_F(DialogTest, AModalDialogRunsUntilEndDialogWithItsOwnerDisabled)
{
    const platform::DialogTemplate t = Sample();
    log_.endOnCommand = true;
    bool ownerDisabled = false;
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (loop.idle)
            return;
        ownerDisabled = !IsWindowEnabled(parent_);
        EXPECT_TRUE(IsWindowVisible(loop.window));
        input::KeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &t, parent_, DialogProcedure, 0), IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(parent_));
    EXPECT_FALSE(FindWindowW(WC_DIALOG, L"Sample"));

    // WM_INITDIALOG destroying the dialog, or an item of an unknown class, make no dialog.
    platform::DialogTemplate broken = Sample();
    broken.items[1].classOrdinal = 0;
    broken.items[1].className = L"NoSuchClass";
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, &broken, parent_, DialogProcedure, 0), nullptr);
    broken.style |= DS_NOFAILCREATE;
    EXPECT_NE(CreateDialogIndirectParamW(nullptr, &broken, parent_, DialogProcedure, 0), nullptr);
}

TEST_F(DialogTest, TemplatesComeFromResourceModules)
{
    TempDir dir;
    platform::ResourceFileWriter writer;
    writer.Add(platform::ResourceType::Dialog, 300, platform::EncodeDialogTemplate(Sample()));
    const auto path = dir / "dialogs.res";
    ASSERT_TRUE(writer.WriteTo(path));
    const HMODULE module = LoadLibraryW(path.wstring().c_str());
    ASSERT_TRUE(module);
    const HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(300), parent_, DialogProcedure, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Text(GetDlgItem(dialog, IDOK)), L"OK");
    EXPECT_EQ(CreateDialogParamW(module, MAKEINTRESOURCEW(301), parent_, DialogProcedure, 0), nullptr);
    FreeLibrary(module);
}

}  // namespace
}  // namespace vexa::test
