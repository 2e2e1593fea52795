// The class library's application and module: the one application object of the module (a CWinApp or
// COleControlModule constructed with the module's statics), its start-up hooks, and the module state
// with the instance and resource handles.
//
// Start-up: the module's loader entry calls AfxDllProcessAttach(instance) once its statics are made
// (the application's InitInstance runs there) and AfxDllProcessDetach before it goes (ExitInstance).
// The module-state guard AFX_MANAGE_STATE is a no-op: there is one class-library state per process.
#pragma once

#include "platform/core/handles.h"
#include "platform/gdi/icons.h"
#include "platform/mfc/cmd_target.h"

class CWnd;

// Resource types for the resource search (their Win32 numbers).
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

class CWinThread : public CCmdTarget {
public:
    // The main window: null unless the application sets one.
    CWnd* m_pMainWnd = nullptr;
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
};

class CWinApp : public CWinThread {
public:
    // The object becomes the module's application (the last one constructed).
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName;
    HINSTANCE m_hInstance = nullptr;
};

class COleControlModule : public CWinApp {
public:
    using CWinApp::CWinApp;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();

// Runs the application's InitInstance with the module's instance; FALSE when it fails (or when there is
// no application). Detach runs ExitInstance.
BOOL AfxDllProcessAttach(HINSTANCE instance);
void AfxDllProcessDetach();

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
};
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetStaticModuleState();

class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 afxManageState_(state)

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
// Further resource modules the search looks in after the resource handle (the extension modules).
void AfxAddResourceModule(HINSTANCE resources);
void AfxRemoveResourceModule(HINSTANCE resources);
// The first module of the search (the resource handle, then the added ones) that holds the resource;
// the resource handle when none does.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// A window class of the class library's with these values (registered on first use): its name.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
