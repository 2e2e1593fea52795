// ZDatamodule: the document of one trading view: the current instrument, the order type the view
// offers and the order quantity. Controls observe it through ZDatamoduleUser views.
#pragma once

#include <string>

#include "controls/zdocviewmodel.h"
#include "module/hub/ZMarketRecords.h"
#include "ordermodel/ZOrderType.h"

class ZDatamodule : public zdocviewmodel::ZDocument {
public:
    // No instrument (contract type 6), the undefined order type, quantity 0.
    ZDatamodule() = default;
    // Detaches every view first, without notifying them.
    ~ZDatamodule() override;

    // Copies the record and notifies every view; every call notifies.
    void SetSymbolInfo(const ZSymbolInfo& info);
    const ZSymbolInfo& GetSymbolInfo() const { return symbolInfo; }

    bool IsOption() const { return symbolInfo.contractType == eCTOption; }
    bool IsBond() const { return symbolInfo.contractType == eCTBond; }
    // An option whose Symbol starts with the letter C.
    bool IsCallOption() const;
    // ShortSymbol followed by ShortSymbol2.
    std::wstring GetDisplayName() const;
    std::wstring GetSymbol() const { return symbolInfo.Symbol; }
    double GetTickSize() const { return symbolInfo.TickSize; }
    std::uint8_t GetScaleLow() const { return symbolInfo.scaleLow; }
    std::uint8_t GetScaleHigh() const { return symbolInfo.scaleHigh; }

    // Stores the quantity and notifies every view; every call notifies.
    virtual void SetQuantity(int value);
    int GetQuantity() const { return quantity; }

    // A value equal in type, instruction bits and aggressive flag changes nothing and notifies nobody;
    // any other is stored and every view notified.
    void SetOrderType(const ZOrderType& type);
    ZOrderType GetOrderType() const { return orderType; }

protected:
    ZSymbolInfo symbolInfo;
    ZOrderType orderType;
    int quantity = 0;
};
