// Filling, copying and clearing the providers library's symbol record.
#pragma once

#include "module/hub/ZMarketRecords.h"
#include "module/router/TRIProviders.h"

// The record from the hub's instrument: a contract type outside 0 to 5 becomes 6; each text a new BSTR
// (an empty text an empty, non-null BSTR). The record's previous texts are freed first. Raises the COM
// error E_OUTOFMEMORY when a text cannot be allocated (the record is then cleared).
void FillSymbolData(SSymbolData& record, const ZSymbolInfo& symbol);
// A copy for a caller, who frees its texts: the type and a new BSTR of each text (null stays null).
// Raises E_OUTOFMEMORY as above, with out cleared.
void CopySymbolData(const SSymbolData& record, SSymbolData& out);
// Frees the texts: type 6, texts null.
void ClearSymbolData(SSymbolData& record);
