/*
 * Passes each balloon call on to the host's object with a HostCallScope open around it; with no
 * object, IsVisible answers false and the other calls do nothing.
 */
#include "module/site/DornTransactionBalloon.h"

#include "module/site/HostCallScope.h"
#include "module/site/HostText.h"

DornTransactionBalloon::DornTransactionBalloon(IDornTransactionBalloon* balloon) { balloon_.Attach(balloon); }

bool DornTransactionBalloon::IsVisible()
{
    if (!balloon_)
        return false;
    VARIANT_BOOL visible = VARIANT_FALSE;
    const HostCallScope hostCall;
    balloon_->get_Visible(&visible);
    return visible != VARIANT_FALSE;
}

void DornTransactionBalloon::Popup(int x, int y, const std::wstring& orderGuid)
{
    if (!balloon_)
        return;
    // Declared before the scope, so the BSTR outlives the call and is freed after the scope has
    // closed.
    const CComBSTR guid = HostText(orderGuid);
    const HostCallScope hostCall;
    balloon_->Popup(x, y, guid);
}

void DornTransactionBalloon::Hide()
{
    if (!balloon_)
        return;
    const HostCallScope hostCall;
    balloon_->Hide();
}
