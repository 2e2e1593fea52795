// The template library's dialogs: CDialogImpl over a template of the resource instance, its map's
// answers to the dialog manager, modal runs; CAxDialogImpl hosting a registered control with the
// dialog's init data; the control wrappers as a window object's base.
#include "platform/atl/atl.h"
#include "platform/com/com_object.h"
#include "platform/controls/controls.h"
#include "platform/gdi/icons.h"
#include "platform/resources/library.h"
#include "platform/text/realized_font.h"
#include "tests/platform/controls/dialog_items.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/temp_dir.h"

struct ITestGrid : IUnknown {
    STDMETHOD(GetColumns)(int* columns) = 0;
};
DEFINE_INTERFACE_IID(ITestGrid, "5B0B7D60-2F7E-4D7B-9E77-0F1E2D3C4B5A");

namespace vexa::test {
namespace {

namespace input = platform::input;

constexpr UINT kDialog = 500;
constexpr UINT kAxDialog = 501;
constexpr int kGrid = 26021;
const wchar_t* const kGridClass = L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}";

// A module with a plain dialog and one that hosts the test grid with its init data.
class AtlDialogTest : public WindowTest {
protected:
    // Writes both templates and the init data to a resource file, loads that file as a module and
    // makes it the resource instance, which is where the dialog classes below find their IDD.
    AtlDialogTest()
    {
        platform::DialogTemplate plain;
        plain.style = WS_POPUP | DS_SETFONT;
        plain.cx = 100;
        plain.cy = 60;
        plain.pointSize = 8;
        plain.faceName = platform::text::kSyntheticFaceName;
        // Id 7 is the item that Plain looks up while handling WM_INITDIALOG.
        plain.items.push_back(DialogItem(0x82, L"", 0, 7, 5, 5, 40, 10));
        plain.items.push_back(DialogItem(0x80, L"", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 5, 40, 40, 14));
        platform::DialogTemplate hosting = plain;
        // The copy keeps the font and size, but its style is replaced whole: the dialog becomes a
        // child, so it can sit inside Outer, and starts hidden for want of WS_VISIBLE.
        hosting.style = WS_CHILD | WS_CLIPCHILDREN;
        hosting.items = {DialogItem(0, kGridClass, WS_TABSTOP, kGrid, 0, 0, 90, 50)};
        platform::ResourceFileWriter writer;
        writer.Add(platform::ResourceType::Dialog, kDialog, platform::EncodeDialogTemplate(plain));
        writer.Add(platform::ResourceType::Dialog, kAxDialog, platform::EncodeDialogTemplate(hosting));
        // The data is stored under the dialog's own id and keyed by the control's id. Its single
        // byte, 10, reaches the control's factory as init[0] and comes back from GetColumns as 10.
        writer.Add(platform::ResourceType::DialogInit, kAxDialog,
                   platform::EncodeDialogInit({{static_cast<std::uint32_t>(kGrid), {10}}}));
        EXPECT_TRUE(writer.WriteTo(dir_ / "dialogs.res"));
        module_ = LoadLibraryW((dir_ / "dialogs.res").wstring().c_str());
        // The instance is process-wide state, so the previous one is kept for the destructor to
        // put back.
        previous_ = _AtlBaseModule.SetResourceInstance(module_);
    }
    ~AtlDialogTest() override
    {
        // Restored before the module is freed, so that the global never names an unloaded module.
        _AtlBaseModule.SetResourceInstance(previous_);
        FreeLibrary(module_);
    }

    // Members are destroyed after the destructor's body, so the directory object outlasts the
    // module loaded from its file.
    TempDir dir_;
    HMODULE module_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

class Plain : public CDialogImpl<Plain> {
public:
    // The base class takes the template's id from this name.
    enum { IDD = kDialog };
    std::vector<UINT> seen;
    HWND initWindow = nullptr;
    HWND initItem = nullptr;
    int finals = 0;
    HBRUSH brush = reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));

    BEGIN_MSG_MAP(Plain)
        MESSAGE_HANDLER(WM_SETFONT, OnAny)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_CTLCOLORDLG, OnColor)
        MESSAGE_HANDLER(WM_USER, OnUser)
        COMMAND_ID_HANDLER(IDOK, OnEnd)
        COMMAND_ID_HANDLER(IDCANCEL, OnEnd)
    END_MSG_MAP()

    LRESULT OnAny(UINT message, WPARAM, LPARAM, BOOL& handled)
    {
        // Records the message and clears the handled flag, so the font still reaches the default
        // processing; the WM_GETFONT check depends on that.
        seen.push_back(message);
        handled = FALSE;
        return 0;
    }
    LRESULT OnInitDialog(UINT message, WPARAM, LPARAM, BOOL&)
    {
        seen.push_back(message);
        // Copied here to show that the object already knows its window, and that the items exist,
        // by the time WM_INITDIALOG arrives.
        initWindow = m_hWnd;
        initItem = GetDlgItem(7);
        return FALSE;  // leave the focus alone
    }
    LRESULT OnColor(UINT, WPARAM, LPARAM, BOOL&) { return reinterpret_cast<LRESULT>(brush); }
    LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL&) { return 4321; }
    LRESULT OnEnd(WORD, WORD id, HWND, BOOL&)
    {
        // Serves both IDOK and IDCANCEL; the command's id becomes the result of DoModal.
        EndDialog(id);
        return 0;
    }
    // Counts ended windows, not objects: one Plain used for two dialogs in turn reaches 2.
    void OnFinalMessage(HWND) override { ++finals; }
};

TEST_F(AtlDialogTest, ADialogObjectGetsItsDialogsMessagesFromTheFirstOne)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
    Plain dialog;
    const HWND hwnd = dialog.Create(parent, 99);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(dialog.m_hWnd, hwnd);
    // WM_SETFONT comes before WM_INITDIALOG, so finding it in the list shows that the object was
    // attached before the dialog was initialised.
    EXPECT_EQ(dialog.seen, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    EXPECT_EQ(dialog.initWindow, hwnd);
    EXPECT_TRUE(dialog.initItem);
    // The default button would have received the focus if OnInitDialog had returned TRUE.
    EXPECT_NE(GetFocus(), GetDlgItem(hwnd, IDOK));
    // Handled messages answer through DWLP_MSGRESULT, colour requests directly.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 4321);
    EXPECT_EQ(SendMessageW(hwnd, WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(hwnd)),
              reinterpret_cast<LRESULT>(dialog.brush));
    EXPECT_EQ(SendMessageW(hwnd, WM_GETFONT, 0, 0) != 0, true);  // the dialog manager's default processing
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.finals, 1);

    // Modal: Escape reaches the map as IDCANCEL, whose EndDialog ends the run.
    platform::ScopedModalLoopHook hook([](const platform::ModalLoop& loop) {
        if (!loop.idle)
            input::KeyPress(VK_ESCAPE);
    });
    // The same object is used again after its first window is gone. Escape gives IDCANCEL, OnEnd
    // passes that id to EndDialog, and the second final message brings the count to 2.
    EXPECT_EQ(dialog.DoModal(parent), IDCANCEL);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.finals, 2);
}

// The hosted test grid: an object and a child window of the host.
class TestGrid final : public platform::PlainComObject<ITestGrid> {
public:
    explicit TestGrid(int columns) : columns_(columns) {}
    STDMETHODIMP GetColumns(int* columns) override
    {
        *columns = columns_;
        return S_OK;
    }

private:
    // Private, so the object cannot live on the stack: it is made with new and ends through its
    // reference count.
    ~TestGrid() override = default;
    int columns_;
};

class Hosting : public CAxDialogImpl<Hosting> {
public:
    enum { IDD = kAxDialog };
    // The map is empty on purpose: creating the control and passing on its init data is left
    // entirely to the base class.
    BEGIN_MSG_MAP(Hosting)
    END_MSG_MAP()
};

TEST_F(AtlDialogTest, AnAxDialogHostsTheRegisteredControlWithItsInitData)
{
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromString(kGridClass, &clsid), S_OK);
    HWND controlWindow = nullptr;
    AtlAxRegisterControl(clsid, [&](HWND host, std::span<const std::uint8_t> init, CComPtr<IUnknown>& object) {
        // Made 1 by 1, so the later size check passes only if the host has stretched it.
        controlWindow = CreateWindowExW(0, WC_STATICW, L"grid", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, host, nullptr,
                                        nullptr, nullptr);
        // Zero columns stand for absent init data, which keeps that case distinct from the 10 in
        // the resource.
        object = new TestGrid(init.empty() ? 0 : init[0]);
        return controlWindow != nullptr;
    });
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
    Hosting dialog;
    const HWND hwnd = dialog.Create(parent);
    ASSERT_TRUE(hwnd);
    // The item with the control's id is the host window; the control's own window is a child of
    // it.
    const HWND host = GetDlgItem(hwnd, kGrid);
    wchar_t name[32] = {};
    GetClassNameW(host, name, 32);
    EXPECT_STREQ(name, CAxWindowClassName);
    CComPtr<ITestGrid> grid;
    ASSERT_EQ(dialog.GetDlgControl(kGrid, IID_ITestGrid, reinterpret_cast<void**>(&grid)), S_OK);
    int columns = 0;
    grid->GetColumns(&columns);
    EXPECT_EQ(columns, 10);
    // The control's window fills its host.
    RECT hostRect, controlRect;
    GetClientRect(host, &hostRect);
    GetWindowRect(controlWindow, &controlRect);
    // The window rectangle is in screen coordinates, so its width needs a subtraction; a client
    // rectangle starts at 0, so its right edge is the width already.
    EXPECT_EQ(controlRect.right - controlRect.left, hostRect.right);
    // Id 7 belongs to the plain template, so this dialog has no such item.
    EXPECT_EQ(dialog.GetDlgControl(7, IID_ITestGrid, reinterpret_cast<void**>(&grid)), E_FAIL);
    dialog.DestroyWindow();

    // Without a registered control the dialog cannot be made.
    AtlAxRegisterControl(clsid, {});
    Hosting second;
    EXPECT_EQ(second.Create(parent), nullptr);
    EXPECT_EQ(second.m_hWnd, nullptr);
}

// A dialog that makes a hosting dialog inside its own WM_INITDIALOG and, when asked, destroys itself
// there, as a view does when a part of it cannot be made.
class Outer : public CDialogImpl<Outer> {
public:
    enum { IDD = kDialog };
    bool destroyInInit = false;
    Hosting inner;
    HWND innerWindow = nullptr;
    BEGIN_MSG_MAP(Outer)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    END_MSG_MAP()
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        // The inner dialog is created while the outer one's creation is still running, so the two
        // creations nest and must not mix up their objects.
        innerWindow = inner.Create(m_hWnd);
        // Comes after the inner creation, so that a live child dialog has to be taken down along
        // with its parent.
        if (destroyInInit)
            DestroyWindow();
        return FALSE;
    }
};

TEST_F(AtlDialogTest, DialogsMadeInsideWmInitDialogAndADialogThatDestroysItselfThere)
{
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromString(kGridClass, &clsid), S_OK);
    HWND controlWindow = nullptr;
    AtlAxRegisterControl(clsid, [&](HWND host, std::span<const std::uint8_t>, CComPtr<IUnknown>& object) {
        controlWindow = CreateWindowExW(0, WC_STATICW, L"grid", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, host, nullptr,
                                        nullptr, nullptr);
        object = new TestGrid(10);
        return controlWindow != nullptr;
    });
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
    Outer outer;
    ASSERT_TRUE(outer.Create(parent));
    ASSERT_TRUE(outer.innerWindow);
    EXPECT_EQ(GetParent(outer.innerWindow), outer.m_hWnd);
    // The focus given to the hosting dialog ends on the hosted control's own window.
    outer.ShowWindow(SW_SHOW);
    // Neither template has WS_VISIBLE, so both dialogs must be shown before the focus is tried.
    ShowWindow(outer.innerWindow, SW_SHOW);
    SetFocus(outer.innerWindow);
    EXPECT_EQ(GetFocus(), controlWindow);
    outer.DestroyWindow();
    // The inner dialog was not destroyed explicitly; it goes as a child of the outer one.
    EXPECT_FALSE(IsWindow(outer.innerWindow));

    Outer refused;
    refused.destroyInInit = true;
    // The template is valid and WM_INITDIALOG did run, yet Create reports failure because the
    // window no longer exists when it returns.
    EXPECT_EQ(refused.Create(parent), nullptr);
    EXPECT_EQ(refused.m_hWnd, nullptr);
    EXPECT_EQ(refused.inner.m_hWnd, nullptr);
    // A message to no window answers 0.
    EXPECT_EQ(SendMessageW(nullptr, WM_USER, 1, 2), 0);
    // innerWindow still holds the handle from the nested creation, now of a destroyed window, so
    // this covers a stale handle next to the null one above.
    EXPECT_EQ(SendMessageW(refused.innerWindow, WM_GETDLGCODE, 0, 0), 0);
}

// A window object over a button wrapper, subclassing an existing button.
class ShowButton : public CWindowImpl<ShowButton, ATLControls::CButton> {
public:
    int clicks = 0;
    BEGIN_MSG_MAP(ShowButton)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnUp)
    END_MSG_MAP()
    LRESULT OnUp(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        ++clicks;
        // Passes the button-up on to the system's button procedure, without which the check box
        // would not toggle.
        handled = FALSE;
        return 0;
    }
};

TEST_F(AtlDialogTest, AControlWrapperServesAsTheBaseOfAWindowObject)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
    ATLControls::CButton plain;
    // An automatic check box changes its own state on a click, which makes the work of the system
    // procedure visible in GetCheck.
    ASSERT_TRUE(plain.Create(parent, RECT{10, 10, 100, 40}, L">>", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 26026));
    ShowButton button;
    // Both objects now refer to one window: plain created it, and button puts its message map in
    // front of the existing procedure.
    ASSERT_TRUE(button.SubclassWindow(plain));
    // The click is simulated with a button-down and a button-up message, so it passes through the
    // map and counts once.
    button.Click();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);  // the system procedure still did its part
    EXPECT_EQ(button.GetDlgCtrlID(), 26026);
}

}  // namespace
}  // namespace vexa::test
