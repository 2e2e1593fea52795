#include "grid/CGreeksConsumerImpl.h"
#include "grid/ZGrid.h"
#include "module/hub/IZDataProvider.h"

void ZGrid::CreateGreeksConsumer()
{
    CComObject<CGreeksConsumerImpl>* consumer = nullptr;
    if (FAILED(CComObject<CGreeksConsumerImpl>::CreateInstance(&consumer)))
        return;
    greeksConsumer_ = consumer;
    greeksConsumer_->SetCallback([this](int count, const SGreeksData* records) { OnGreeks(count, records); });
}

void ZGrid::ReleaseGreeksConsumer()
{
    if (!greeksConsumer_)
        return;
    greeksConsumer_->SetCallback({});
    UnsubscribeGreeks();
    greeksConsumer_ = nullptr;
}

IGreeksConsumer* ZGrid::GetGreeksConsumer() const { return greeksConsumer_; }

void ZGrid::SetGreeksSubscribed(bool subscribed)
{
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
