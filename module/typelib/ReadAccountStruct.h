// The host's account record into the order model's account (the reverse of FillAccountStruct).
#pragma once

#include "module/typelib/VexaAxRecords.h"
#include "ordermodel/OMAccount.h"

// AccountID goes into the account's OMAcctID (made when the account has none); the four texts are
// copied (a null BSTR is the empty text); ViewOnly non-zero is true; FCMType as it is. The record stays
// the host's.
void ReadAccountStruct(const AccountStruct& record, OMAccount& account);
