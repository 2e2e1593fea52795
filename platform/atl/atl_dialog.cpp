/*
 * Builds dialogs from templates and routes their messages to C++ objects. CreateOf and DoModalOf
 * load the template, put the object on the waiting list and start the creation. The first message
 * reaches StartDialogProc, which takes the object off the list, binds it to the window and
 * installs its procedure. Dispatch runs a message through the object's map and turns the outcome
 * into a dialog procedure's answer.
 */
#include "platform/atl/atl_dialog.h"

#include <vector>

#include "platform/gdi/icons.h"
#include "platform/resources/library.h"
#include "platform/window/window.h"

namespace ATL::detail {
namespace {

// The dialog objects waiting for the first message of their dialog (apart from the window objects, so
// that a window created among the dialog's items never takes a dialog's place).
std::vector<DialogImplCore*>& Waiting()
{
    static std::vector<DialogImplCore*> waiting;
    return waiting;
}

// Removes the object's newest entry; finds nothing when StartDialogProc has already taken it.
// Without this, a creation that failed before its first message would leave a pointer for the next
// dialog to bind to.
void Forget(DialogImplCore* object)
{
    auto& waiting = Waiting();
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
        if (*it == object) {
            // base() of a reverse iterator lies one element further on: for the last entry it is
            // end(), so std::next is needed to reach the entry itself.
            waiting.erase(std::next(it).base());
            return;
        }
}

// Messages whose answer is the dialog procedure's result itself.
bool AnswersDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_INITDIALOG ||
           message == 0x0037 /* WM_QUERYDRAGICON */;
}

struct Loaded {
    platform::DialogTemplate dialog;
    std::vector<platform::DialogInitEntry> init;
};

bool Load(UINT id, bool hosting, Loaded& out)
{
    const HINSTANCE resources = _AtlBaseModule.GetResourceInstance();
    if (!platform::LoadDialogTemplate(resources, MAKEINTRESOURCEW(id), out.dialog))
        return false;
    if (hosting) {
        AtlAxWinInit();
        // Init data is optional: when the module, the resource or its parsing fails, the list
        // stays empty and the load still succeeds.
        if (const platform::ResourceFile* module = platform::FindResourceModule(resources))
            if (const auto data = module->Find(platform::ResourceType::DialogInit, id))
                if (auto entries = platform::ParseDialogInit(*data))
                    out.init = std::move(*entries);
    }
    return true;
}

// Items of a CLSID class become control hosts with the init data of their id.
platform::DialogItemFactory HostFactory(const Loaded& loaded)
{
    // The lambda holds a reference, so the Loaded object must outlive the creation; both callers
    // keep it as a local across the call.
    return [&loaded](const platform::DialogItemCreation& item) -> HWND {
        AxHostCreation creation;
        for (const platform::DialogInitEntry& entry : loaded.init)
            if (entry.controlId == static_cast<std::uint32_t>(item.id))
                creation.initData = entry.data;
        return CreateWindowExW(item.exStyle, CAxWindowClassName, item.className.c_str(), item.style, item.rect.left,
                               item.rect.top, item.rect.right - item.rect.left, item.rect.bottom - item.rect.top,
                               item.dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), item.instance,
                               &creation);
    };
}

}  // namespace

INT_PTR CALLBACK DialogImplCore::StartDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& waiting = Waiting();
    if (waiting.empty())
        return FALSE;
    // The newest entry comes first, so a dialog created while another object still waits gets its
    // own object.
    DialogImplCore* object = waiting.back();
    waiting.pop_back();
    const WNDPROC procedure = object->BindCreated(hwnd);
    SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    // The replaced procedure sees later messages only, so this first one is passed on by hand.
    return CallWindowProcW(procedure, hwnd, message, wParam, lParam);
}

LRESULT DialogImplCore::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG current{hwnd, message, wParam, lParam, 0, {0, 0}};
    const MSG* outer = EnterMessage(current);
    LRESULT result = 0;
    const BOOL handled = ProcessWindowMessage(hwnd, message, wParam, lParam, result, 0);
    LeaveMessage(outer);
    LRESULT answer = handled;
    if (handled) {
        if (AnswersDirectly(message))
            answer = result;
        else if (IsWindow(hwnd))
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    }
    if (message == WM_NCDESTROY)
        MarkDestroyed(hwnd);
    // The answer is already in a local, so no member is touched after this call.
    FinishIfDestroyed(outer);
    return answer;
}

HWND DialogImplCore::CreateOf(UINT templateId, HWND parent, LPARAM initParam, bool hosting)
{
    Loaded loaded;
    if (Handle() || !Load(templateId, hosting, loaded))
        return nullptr;
    modal_ = false;
    Waiting().push_back(this);
    const HWND dialog = platform::CreateDialogFromTemplate(
        _AtlBaseModule.GetModuleInstance(), loaded.dialog, parent, GetDialogProc(), initParam,
        hosting ? HostFactory(loaded) : platform::DialogItemFactory{});
    Forget(this);
    return dialog;
}

INT_PTR DialogImplCore::DoModalOf(UINT templateId, HWND parent, LPARAM initParam, bool hosting)
{
    Loaded loaded;
    if (Handle() || !Load(templateId, hosting, loaded))
        return -1;
    modal_ = true;
    // The entry must be there before the call, because the first message arrives during it.
    Waiting().push_back(this);
    const INT_PTR result = platform::DialogBoxFromTemplate(
        _AtlBaseModule.GetModuleInstance(), loaded.dialog, parent, GetDialogProc(), initParam,
        hosting ? HostFactory(loaded) : platform::DialogItemFactory{});
    Forget(this);
    return result;
}

}  // namespace ATL::detail
