/*
 * Each setter stores its new value before calling UpdateAllViews, so a view that reads the
 * document while being notified already finds the new state; SetOrderType alone returns early for
 * an equal value.
 */
#include "controls/ZDatamodule.h"

ZDatamodule::~ZDatamodule() { DetachAllViews(); }

void ZDatamodule::SetSymbolInfo(const ZSymbolInfo& info)
{
    symbolInfo = info;
    UpdateAllViews();
}

bool ZDatamodule::IsCallOption() const
{
    return IsOption() && !symbolInfo.Symbol.empty() && symbolInfo.Symbol[0] == L'C';
}

std::wstring ZDatamodule::GetDisplayName() const { return symbolInfo.GetDisplayName(); }

void ZDatamodule::SetQuantity(int value)
{
    quantity = value;
    UpdateAllViews();
}

void ZDatamodule::SetOrderType(const ZOrderType& type)
{
    if (type == orderType)
        return;
    orderType = type;
    UpdateAllViews();
}
