// The interfaces of the host's providers library that the control implements or calls: the providers
// manager, the symbol provider and its consumer, the study providers and the study consumers. The library
// is the host's; only the methods the control uses are declared, each in its vtable slot (unused slots
// in between are declared as reserved so the later ones keep their places).
#pragma once

#include <cstdint>

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "platform/core/colorref.h"

struct ISymbolProvider;
struct IStudyListProvider;
struct IStudySettingsProvider;

// The symbol record of the providers library. The type is 0 to 5 (eZContractType) or 6 for none; the
// texts follow the order of the hub's symbol record. Whoever holds a filled record owns its texts.
struct SSymbolData {
    std::int32_t ContractType = 6;
    BSTR Symbol = nullptr;
    BSTR FullSymbol = nullptr;
    BSTR ShortSymbol = nullptr;
    BSTR ShortSymbol2 = nullptr;
    BSTR RootSymbol = nullptr;
    BSTR ProposedSymbol = nullptr;
};

struct ITRIProvidersManager : IUnknown {
    STDMETHOD(GetSymbolProvider)(ISymbolProvider** provider) = 0;                // 3
    STDMETHOD(GetStudyListProvider)(IStudyListProvider** provider) = 0;          // 4
    STDMETHOD(GetStudySettingsProvider)(IStudySettingsProvider** provider) = 0;  // 5

protected:
    ~ITRIProvidersManager() = default;
};
DEFINE_INTERFACE_IID(ITRIProvidersManager, "9BC5282F-BE02-4AE7-83CD-23B3EF1C7DFB");

struct ISymbolConsumer : IUnknown {
    STDMETHOD(SetSymbolProvider)(ISymbolProvider* provider) = 0;  // 3
    STDMETHOD(OnSymbolChanged)(const SSymbolData* symbol) = 0;    // 4

protected:
    ~ISymbolConsumer() = default;
};
DEFINE_INTERFACE_IID(ISymbolConsumer, "189E7C7E-5148-4C76-9839-736B01D8D172");

struct ISymbolProvider : IUnknown {
    STDMETHOD(Subscribe)(ISymbolConsumer* consumer) = 0;    // 3
    STDMETHOD(Unsubscribe)(ISymbolConsumer* consumer) = 0;  // 4
    STDMETHOD(GetSymbol)(SSymbolData* symbol) = 0;          // 5
    STDMETHOD(ChangeSymbol)(LPCWSTR symbol) = 0;            // 6

protected:
    ~ISymbolProvider() = default;
};
DEFINE_INTERFACE_IID(ISymbolProvider, "AD1D332F-37A9-48F0-A83E-7E61F674C916");

// The control's listeners of the host's studies.
struct IStudyListConsumer : IUnknown {
    STDMETHOD(SetStudyList)(IStudyListProvider* provider) = 0;  // 3
    STDMETHOD(OnStudyListChanged)() = 0;                        // 4

protected:
    ~IStudyListConsumer() = default;
};
DEFINE_INTERFACE_IID(IStudyListConsumer, "3D80AA36-8753-40C6-8CFF-4BC8C9DF4D9A");

struct IStudySettingsConsumer : IUnknown {
    STDMETHOD(SetStudySettings)(IStudySettingsProvider* provider) = 0;  // 3
    STDMETHOD(OnStudySettingsChanged)(GUID study) = 0;                  // 4

protected:
    ~IStudySettingsConsumer() = default;
};
DEFINE_INTERFACE_IID(IStudySettingsConsumer, "40C64397-8F52-461B-A1D9-C7C6F52168E6");

struct IStudyProvider;

struct IStudyConsumer : IUnknown {
    STDMETHOD(SetStudy)(IStudyProvider* study) = 0;  // 3
    STDMETHOD(OnStudyChanged)() = 0;                 // 4
    STDMETHOD(OnStudyValuesChanged)() = 0;           // 5

protected:
    ~IStudyConsumer() = default;
};
DEFINE_INTERFACE_IID(IStudyConsumer, "018561F6-EE30-4DD4-972A-018F50E7A3D4");

// The host's studies: the list of studies of the instrument, one object per study, and their settings.
struct IStudyListProvider : IUnknown {
    STDMETHOD(Subscribe)(IStudyListConsumer* consumer) = 0;    // 3
    STDMETHOD(Unsubscribe)(IStudyListConsumer* consumer) = 0;  // 4
    STDMETHOD(GetStudyCount)(LONG* count) = 0;                 // 5
    STDMETHOD(GetStudyIds)(LONG count, GUID* ids) = 0;         // 6: fills count ids
    STDMETHOD(GetStudy)(GUID id, IStudyProvider** study) = 0;  // 7
    STDMETHOD(InvokeStudyCommand1)(GUID id) = 0;               // 8
    STDMETHOD(InvokeStudyCommand2)(GUID id) = 0;               // 9
    STDMETHOD(InvokeListCommand)() = 0;                        // 10

protected:
    ~IStudyListProvider() = default;
};
DEFINE_INTERFACE_IID(IStudyListProvider, "74BD9747-FF27-44F8-969E-19B708CBF82C");

// A study and its values (price levels): the ladder reads them for its study marks and value boxes.
// The texts come as new BSTRs the caller frees.
struct IStudyProvider : IUnknown {
    STDMETHOD(Subscribe)(IStudyConsumer* consumer) = 0;                                 // 3
    STDMETHOD(Unsubscribe)(IStudyConsumer* consumer) = 0;                               // 4
    STDMETHOD(GetStudyId)(GUID* id) = 0;                                                // 5
    STDMETHOD(GetName)(BSTR* name) = 0;                                                 // 6
    STDMETHOD(GetDescriptions)(BSTR* first, BSTR* second) = 0;                          // 7
    STDMETHOD(GetInstanceNumber)(LONG* number) = 0;                                     // 8
    STDMETHOD(GetValueCount)(LONG* count) = 0;                                          // 9
    STDMETHOD(GetValue)(LONG index, double* price, BSTR* label, COLORREF* colour) = 0;  // 10

protected:
    ~IStudyProvider() = default;
};
DEFINE_INTERFACE_IID(IStudyProvider, "985D024F-A261-44A1-8B4E-89B741992D25");

struct IStudySettingsProvider : IUnknown {
    STDMETHOD(Subscribe)(IStudySettingsConsumer* consumer) = 0;    // 3
    STDMETHOD(Unsubscribe)(IStudySettingsConsumer* consumer) = 0;  // 4
    STDMETHOD(Reserved5)() = 0;                                    // 5
    STDMETHOD(Reserved6)() = 0;                                    // 6
    STDMETHOD(Reserved7)() = 0;                                    // 7
    STDMETHOD(GetValueBoxMode)(GUID study, LONG* mode) = 0;        // 8
    STDMETHOD(SetValueBoxMode)(GUID study, LONG mode) = 0;         // 9

protected:
    ~IStudySettingsProvider() = default;
};
DEFINE_INTERFACE_IID(IStudySettingsProvider, "BC8E49D8-501A-4E09-9917-6CC453FBEADB");
