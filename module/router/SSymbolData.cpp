/*
 * Moves the six texts and the contract type of a symbol into BSTR records and frees them again.
 * Filling and copying both prepare an empty record and then run FillTexts, which pairs sources and
 * targets by position. Because the record starts empty, a failure halfway can be undone by
 * ClearSymbolData.
 */
#include "module/router/SSymbolData.h"

#include <array>

#include "platform/com/com_error.h"

namespace {

// The order here must match the source arrays in FillSymbolData and CopySymbolData; a swap in one
// place would put texts into the wrong members.
std::array<BSTR*, 6> TextsOf(SSymbolData& record)
{
    return {&record.Symbol,       &record.FullSymbol, &record.ShortSymbol,
            &record.ShortSymbol2, &record.RootSymbol, &record.ProposedSymbol};
}

// Fills the record's six texts with copy(source) of each source; copy answers null for a source it
// could not allocate, which clears the record and raises E_OUTOFMEMORY.
template <typename Source, typename Copy>
void FillTexts(SSymbolData& record, const std::array<Source, 6>& sources, Copy copy)
{
    auto targets = TextsOf(record);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto [text, failed] = copy(sources[i]);
        *targets[i] = text;
        if (failed) {
            // Targets after i are still null and SysFreeString ignores null, so this frees exactly
            // the texts made so far.
            ClearSymbolData(record);
            _com_issue_error(E_OUTOFMEMORY);
        }
    }
}

struct CopiedText {
    BSTR text;
    bool failed;
};

}  // namespace

void FillSymbolData(SSymbolData& record, const ZSymbolInfo& symbol)
{
    // Frees through the record's current pointers, so the record must be initialised before it
    // comes here.
    ClearSymbolData(record);
    const int type = static_cast<int>(symbol.contractType);
    // For example, type 2 stays 2, while -1 and 9 both become 6.
    record.ContractType = type >= eCTFuture && type <= eCTINVALID ? type : 6;
    const std::array<const std::wstring*, 6> sources = {&symbol.Symbol,      &symbol.FullSymbol,
                                                        &symbol.ShortSymbol, &symbol.ShortSymbol2,
                                                        &symbol.RootSymbol,  &symbol.ProposedSymbol};
    FillTexts(record, sources, [](const std::wstring* source) {
        BSTR text = platform::BstrFromWide(*source);
        return CopiedText{text, text == nullptr};
    });
}

void CopySymbolData(const SSymbolData& record, SSymbolData& out)
{
    // Overwrites out without freeing it, so it may be uninitialised memory, but texts it already
    // owns must be freed by the caller first. It must not be the same object as record, whose
    // texts would be lost here.
    out = SSymbolData{};
    out.ContractType = record.ContractType;
    const std::array<BSTR, 6> sources = {record.Symbol,       record.FullSymbol, record.ShortSymbol,
                                         record.ShortSymbol2, record.RootSymbol, record.ProposedSymbol};
    FillTexts(out, sources, [](BSTR source) {
        // Copying by stored length keeps embedded null characters. A null source gives null
        // without counting as a failure.
        BSTR text = source ? SysAllocStringLen(source, SysStringLen(source)) : nullptr;
        return CopiedText{text, source && !text};
    });
}

void ClearSymbolData(SSymbolData& record)
{
    for (BSTR* text : TextsOf(record)) {
        SysFreeString(*text);
        *text = nullptr;
    }
    record.ContractType = 6;
}
