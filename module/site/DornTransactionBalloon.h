// The views' transaction balloon over the host's IDornTransactionBalloon.
#pragma once

#include "module/site/IZTransactionBalloon.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/com_ptr.h"

class DornTransactionBalloon : public IZTransactionBalloon {
public:
    // Takes over the reference the host returned (adds none of its own).
    explicit DornTransactionBalloon(IDornTransactionBalloon* balloon);

    // False also when the host's getter fails without an answer. The host's results are ignored.
    bool IsVisible() override;
    void Popup(int x, int y, const std::wstring& orderGuid) override;
    void Hide() override;

private:
    CComPtr<IDornTransactionBalloon> balloon_;
};
