// A trading account as the host reports it, with its numeric id.
#pragma once

#include <cstdint>

#include "ordermodel/Borvik/Object.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

// The numeric account id.
class OMAcctID : public Borvik::Object {
public:
    OMAcctID() = default;
    explicit OMAcctID(std::int32_t id) : AccountID(id) {}

    Object* Clone() const override { return new OMAcctID(AccountID); }

    std::int32_t AccountID = 0;
};

class OMAccount : public Borvik::Object {
public:
    OMAccount() = default;
    // Copies every field; the copy has its own id (none when the source has none).
    OMAccount(const OMAccount& other);
    OMAccount& operator=(const OMAccount& other);
    ~OMAccount() override;

    Object* Clone() const override { return Copy(); }
    Object* Copy() const override { return new OMAccount(*this); }

    // Owned; NULL for an account without an id.
    OMAcctID* AccountID = nullptr;
    CString FCMID;
    CString FCMAccountID;
    CString FCMName;
    CString Name;
    // An account that may only be viewed: orders for it do not validate. Until the host says otherwise
    // an account counts as view-only.
    bool ViewOnly = true;
    eOMFCMType FCMType = OM_FCM_UNDEFINED;
};

// The account's numeric id, -1 when it has none.
std::int32_t GetAccountId(const OMAccount& account);
