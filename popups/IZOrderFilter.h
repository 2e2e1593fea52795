// The predicate by which a working-orders grid chooses the orders it lists. The grid that holds a filter
// owns it.
#pragma once

struct ZOrderStatus;

class IZOrderFilter {
public:
    virtual ~IZOrderFilter() = default;
    virtual bool Accept(const ZOrderStatus& entry) = 0;
};
