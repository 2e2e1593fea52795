/*
 * Copies and destroys an account record that owns its AccountID object, so each copy gets its own
 * clone and the destructors never delete the same one twice.
 */
#include "ordermodel/OMAccount.h"

OMAccount::OMAccount(const OMAccount& other)
    : Object(other), AccountID(Borvik::CloneOf(other.AccountID)), FCMID(other.FCMID), FCMAccountID(other.FCMAccountID),
      FCMName(other.FCMName), Name(other.Name), ViewOnly(other.ViewOnly), FCMType(other.FCMType)
{
}

OMAccount& OMAccount::operator=(const OMAccount& other)
{
    if (this == &other)
        return *this;
    // The clone is made while the old id still exists; when it cannot be made, AccountID becomes
    // null and GetAccountId answers -1.
    OMAcctID* id = Borvik::CloneOf(other.AccountID);
    delete AccountID;
    AccountID = id;
    FCMID = other.FCMID;
    FCMAccountID = other.FCMAccountID;
    FCMName = other.FCMName;
    Name = other.Name;
    ViewOnly = other.ViewOnly;
    FCMType = other.FCMType;
    return *this;
}

OMAccount::~OMAccount() { delete AccountID; }

std::int32_t GetAccountId(const OMAccount& account) { return account.AccountID ? account.AccountID->AccountID : -1; }
