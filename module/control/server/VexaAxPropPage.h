// The control's property page: dialog 200 with caption 200, no controls of its own. Its factory
// registers it as a property-page class under its ProgID and removes it by its class id.
#pragma once

#include "platform/com/unknown.h"
#include "platform/mfc/ole_factory.h"

DEFINE_GUID_CONSTANT(CLSID_VexaAxPropPage, "D9DCBE0B-AD25-409C-8B61-CEB051B5BAD8");

#pragma GCC visibility push(hidden)

class CVexaAxPropPage : public COlePropertyPage {
public:
    CVexaAxPropPage() : COlePropertyPage(200, 200) {}
    void DoDataExchange(void* exchange) override { COlePropertyPage::DoDataExchange(exchange); }

    class CVexaAxPropPageFactory : public COleObjectFactory {
    public:
        CVexaAxPropPageFactory() : COleObjectFactory(CLSID_VexaAxPropPage, L"VEXAAX.VexaAxPropPage.1") {}
        BOOL UpdateRegistry(BOOL doRegister) override;
    };
    static CVexaAxPropPageFactory factory;
};

#pragma GCC visibility pop
