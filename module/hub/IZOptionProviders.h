// The two optional sources of option data that the hub can be given (not owned by it).
#pragma once

#include <string>

#include "module/typelib/VexaAxEnums.h"
#include "platform/core/cstring.h"

struct IGreeksConsumer;

class IZGreeksProvider {
public:
    virtual EGreekType GetGreekType() = 0;
    virtual void FormatGreek(double value, CString& text) = 0;
    // The provider's answer is passed back to the caller unchanged.
    virtual int RequestGreeks(double start, double finish, double step, IGreeksConsumer* consumer, int parameter) = 0;
    virtual void Unsubscribe(IGreeksConsumer* consumer) = 0;

protected:
    ~IZGreeksProvider() = default;
};

class IZOptionValuesProvider {
public:
    // kind names the value; slot is where the caller keeps the value (the provider may update it).
    virtual double GetTheoValue(int kind, int& slot) = 0;
    virtual double GetUnderlyingPrice(EPriceType* type, int* status) = 0;
    virtual std::wstring GetUnderlyingPriceText(int* status) = 0;
    virtual std::wstring GetOptionModelAbbr() = 0;

protected:
    ~IZOptionValuesProvider() = default;
};
