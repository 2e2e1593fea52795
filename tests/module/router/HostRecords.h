// Host records for the tests, with texts that live as long as the builder.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "module/typelib/VexaAxRecords.h"

namespace routertest {

// Allocates BSTRs and frees them all when it goes.
class Texts {
public:
    Texts() = default;
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;
    ~Texts()
    {
        for (BSTR text : texts_)
            SysFreeString(text);
    }
    BSTR operator()(const std::wstring& text)
    {
        texts_.push_back(platform::BstrFromWide(text));
        return texts_.back();
    }

private:
    std::vector<BSTR> texts_;
};

template <typename Record>
Record Zeroed()
{
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

}  // namespace routertest
