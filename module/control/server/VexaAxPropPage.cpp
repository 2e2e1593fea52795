/*
 * Defines the page's single factory object and its registration, which uses the current resource
 * handle and the path of the module that holds that object.
 */
#include "module/control/server/VexaAxPropPage.h"

#include "platform/com/co_create.h"
#include "platform/mfc/app.h"

CVexaAxPropPage::CVexaAxPropPageFactory CVexaAxPropPage::factory;

BOOL CVexaAxPropPage::CVexaAxPropPageFactory::UpdateRegistry(BOOL doRegister)
{
    if (!doRegister)
        return AfxOleUnregisterClass(GetClassID(), nullptr);
    return AfxOleRegisterPropertyPageClass(AfxGetResourceHandle(), GetClassID(), 2, GetProgID().c_str(),
                                           platform::ModulePathOfAddress(&factory));
}
