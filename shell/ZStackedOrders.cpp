/*
 * Makes the stacked-orders popup on demand, opens, hides and raises it, and passes a typed size to
 * whichever busy grid is registered; Open needs an earlier GetPopup.
 */
#include "shell/ZStackedOrders.h"

#include "ordermodel/OMTypes.h"
#include "platform/window/window.h"

IZStackedOrderWnd* ZStackedOrders::GetPopup()
{
    // A factory that made nothing is asked again at the next call.
    if (!popup_ && make_)
        popup_ = make_();
    return popup_.get();
}

void ZStackedOrders::Open(double price, const std::wstring& priceText, int side, POINT at)
{
    if (!popup_)
        return;
    popup_->SetPrice(price);
    popup_->ShowAt(popup_->MakeTitle(priceText, side), at.x, at.y, nullptr);
}

bool ZStackedOrders::Hide()
{
    if (!IsVisible())
        return false;
    popup_->Hide(true);
    return true;
}

bool ZStackedOrders::BringToFront()
{
    if (!IsVisible())
        return false;
    if (const HWND window = popup_->GetPopupWindow()) {
        ::BringWindowToTop(window);
        ::SetFocus(window);
    }
    return true;
}

double ZStackedOrders::GetPrice() const { return popup_ ? popup_->GetPrice() : OM_NO_PRICE; }

// The key is tested first, so other keys never hide the popup.
bool ZStackedOrders::CloseByKey(unsigned key) { return (key == VK_ESCAPE || key == VK_SUBTRACT) && Hide(); }

void ZStackedOrders::ShowTypedQuantity(const std::list<std::wstring>& modifying, int quantity, const std::wstring& text,
                                       int filled)
{
    IZOrderGrid* grid = GetBusyOrderGrid();
    // The count is checked before front(), which an empty list does not allow.
    if (!grid || !grid->IsWindow() || modifying.size() != 1 || modifying.front().empty())
        return;
    grid->UpdateOrder(CString(modifying.front().c_str()), quantity, filled, text);
}
