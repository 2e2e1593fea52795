/*
 * Overwrites an existing order-model account with the fields of a host's record, copying the texts
 * and freeing none of the record's BSTRs.
 */
#include "module/typelib/ReadAccountStruct.h"

#include "module/typelib/RecordTexts.h"

void ReadAccountStruct(const AccountStruct& record, OMAccount& account)
{
    // Comes first because the next assignment writes through this pointer.
    if (!account.AccountID)
        account.AccountID = new OMAcctID();
    account.AccountID->AccountID = record.AccountID;
    account.FCMID = RecordText(record.FCMID);
    account.FCMAccountID = RecordText(record.FCMAccountID);
    account.FCMName = RecordText(record.FCMName);
    account.Name = RecordText(record.Name);
    account.ViewOnly = record.ViewOnly != 0;
    account.FCMType = record.FCMType;
}
