// The greeks column's consumer and its subscription at the hub.
#include "grid/CGreeksConsumerImpl.h"
#include "grid/PriceScale.h"
#include "grid/ZGrid.h"
#include "module/hub/IZDataProvider.h"
#include "ordermodel/OrderPricing.h"

void ZGrid::CreateGreeksConsumer()
{
    CComObject<CGreeksConsumerImpl>* consumer = nullptr;
    if (FAILED(CComObject<CGreeksConsumerImpl>::CreateInstance(&consumer)))
        return;
    greeksConsumer_ = consumer;
    // The callback captures a bare this, so ReleaseGreeksConsumer has to take it off before the
    // ladder goes away.
    greeksConsumer_->SetCallback([this](int count, const SGreeksData* records) { OnGreeks(count, records); });
}

void ZGrid::ReleaseGreeksConsumer()
{
    if (!greeksConsumer_)
        return;
    // The order matters: with the callback gone, a consumer still referenced elsewhere cannot call
    // into the ladder, and UnsubscribeGreeks needs greeksConsumer_ still set, so the pointer is
    // dropped last.
    greeksConsumer_->SetCallback({});
    UnsubscribeGreeks();
    greeksConsumer_ = nullptr;
}

IGreeksConsumer* ZGrid::GetGreeksConsumer() const { return greeksConsumer_; }

void ZGrid::SetGreeksSubscribed(bool subscribed)
{
    // True just records a subscription and asks the source for nothing; false really unsubscribes.
    if (subscribed)
        greeksSubscribed_ = true;
    else
        UnsubscribeGreeks();
}

void ZGrid::UnsubscribeGreeks()
{
    if (greeksSubscribed_ && source_)
        source_->UnsubscribeGreeks(greeksConsumer_);
    greeksSubscribed_ = false;
}

void ZGrid::RequestGreeks(bool again)
{
    const int column = GetColumnIndex(eLastType);
    if (!source_ || !greeksConsumer_ || !grid_ || column < 0 || grid_.GetColHidden(column) || rows_.Count() < 1)
        return;
    const PriceScale* scale = GetPriceScale();
    const double top = GetTopPrice(), bottom = GetBottomPrice();
    if (!scale || !scale->IsUsable() || !IsPrice(top) || !IsPrice(bottom))
        return;
    const std::array<double, 3> range{top, bottom, scale->GetStep()};
    // An unchanged range is not asked for twice: with rows from 101 to 100 in steps of 0.25 a
    // second call returns here, while a scroll to 101.25 asks again. After an unsubscribe the same
    // range is asked for anew.
    if (greeksSubscribed_ && !again && range == greeksRange_)
        return;
    // The fifth value's meaning is the provider's; the ladder has nothing to say in it.
    source_->RequestGreeks(top, bottom, range[2], greeksConsumer_, 0);
    greeksSubscribed_ = true;
    greeksRange_ = range;
}
