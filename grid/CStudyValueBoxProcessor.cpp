/*
 * Collects the values of the listed studies in a map keyed by rounded price. Signals from the
 * list, the settings and the single studies end in Refresh, which empties the map, fills it again
 * and fires ValuesChanged. A new best price only empties the map, so the reader has to call
 * Rebuild before reading. The set of removed studies keeps a study that is on its way out from
 * being connected or read while the list still holds it.
 */
#include "grid/CStudyValueBoxProcessor.h"

#include <cmath>

#include "grid/ScaleCompression.h"
#include "ordermodel/OrderPricing.h"
#include "platform/com/com_bstr.h"

CStudyValueBoxProcessor::CStudyValueBoxProcessor(CStudyListConsumer* studies, ScaleCompression* aggregator)
    : studies_(studies), aggregator_(aggregator)
{
    // Without a list consumer the object stays inert: the count and the mode read as 0 and the
    // commands do nothing.
    if (!studies_)
        return;
    added_ = studies_->StudyAdded.connect([this](CStudyConsumer& study) { OnStudyAdded(study); });
    removedConnection_ = studies_->StudyRemoved.connect([this](CStudyConsumer& study) { OnStudyRemoved(study); });
    settings_ = studies_->SettingsChanged.connect([this](const GUID&, CStudySettingsConsumer&) { Refresh(); });
    // Only connects; the map stays empty until a Rebuild or the first signal.
    ConnectStudies();
}

CStudyValueBoxProcessor::~CStudyValueBoxProcessor()
{
    // The list consumer's teardown signals every study it drops: nothing may reach this object then.
    added_.disconnect();
    removedConnection_.disconnect();
    settings_.disconnect();
    studyConnections_.clear();
    studies_ = nullptr;
}

int CStudyValueBoxProcessor::GetStudyCount() const { return studies_ ? studies_->GetStudyCount() : 0; }

void CStudyValueBoxProcessor::RunStudyCommand(const GUID& study)
{
    if (studies_)
        studies_->InvokeStudyCommand1(study);
}

void CStudyValueBoxProcessor::RunStudyCommand2(const GUID& study)
{
    if (studies_)
        studies_->InvokeStudyCommand2(study);
}

void CStudyValueBoxProcessor::RunAllStudiesCommand()
{
    if (studies_)
        studies_->InvokeListCommand();
}

int CStudyValueBoxProcessor::GetValueBoxMode(const GUID& study) const
{
    return studies_ ? studies_->GetValueBoxMode(study) : 0;
}

void CStudyValueBoxProcessor::SetValueBoxMode(const GUID& study, int mode)
{
    if (studies_)
        studies_->SetValueBoxMode(study, mode);
    Refresh();
}

void CStudyValueBoxProcessor::SetBestAsk(double price)
{
    bestAsk_ = price;
    // Rebuild leaves a filled map alone, so without this the values would stay rounded against the
    // old price. No change signal is fired here.
    Clear();
}

void CStudyValueBoxProcessor::SetBestBid(double price)
{
    bestBid_ = price;
    Clear();
}

void CStudyValueBoxProcessor::ConnectStudies()
{
    // Dropping the scoped connections disconnects them, so studies that left the list no longer
    // trigger a Refresh.
    studyConnections_.clear();
    std::set<const CStudyConsumer*> stillListed;
    for (int i = 0; i < GetStudyCount(); ++i) {
        CComPtr<CStudyConsumer> study = studies_->GetStudyConsumer(i);
        if (!study)
            continue;
        if (removed_.contains(study)) {
            stillListed.insert(study);
            continue;
        }
        studyConnections_[study] = study->ValuesChanged.connect([this](CStudyConsumer&) { Refresh(); });
    }
    // A study the list no longer holds is gone for good; its address may come back as a new study.
    removed_ = std::move(stillListed);
}

void CStudyValueBoxProcessor::OnStudyAdded(CStudyConsumer& study)
{
    // The same object may have been marked as removed earlier; left in the set, it would be
    // skipped by ConnectStudies and Rebuild.
    removed_.erase(&study);
    ConnectStudies();
    Refresh();
}

void CStudyValueBoxProcessor::OnStudyRemoved(CStudyConsumer& study)
{
    // The list erases the study only after this signal: until then it is left out of every reading.
    removed_.insert(&study);
    ConnectStudies();
    Refresh();
}

void CStudyValueBoxProcessor::Refresh()
{
    // Has to come before Rebuild, which returns at once on a filled map; the signal comes last so
    // that listeners find the new values.
    Clear();
    Rebuild();
    ValuesChanged();
}

void CStudyValueBoxProcessor::Rebuild()
{
    // An empty map counts as not yet read, so while no study has a usable value each call reads
    // them all again.
    if (!values_.empty() || !studies_)
        return;
    for (int i = 0; i < GetStudyCount(); ++i) {
        CComPtr<CStudyConsumer> consumer = studies_->GetStudyConsumer(i);
        if (!consumer || removed_.contains(consumer))
            continue;
        if (CComPtr<IStudyProvider> study = consumer->GetStudy())
            AddValuesOf(*study);
    }
}

void CStudyValueBoxProcessor::AddValuesOf(IStudyProvider& study)
{
    StudyValue value;
    // The id is needed to look up the rounding mode, so a study without one gives no values. A
    // failed name, description or instance number below only leaves that field at its default.
    if (FAILED(study.GetStudyId(&value.studyId)))
        return;
    const int mode = GetValueBoxMode(value.studyId);
    CComBSTR name;
    CComBSTR first;
    CComBSTR second;
    LONG instance = 0;
    LONG count = 0;
    if (SUCCEEDED(study.GetName(&name)))
        value.studyName = name.str();
    if (SUCCEEDED(study.GetDescriptions(&first, &second))) {
        value.description1 = first.str();
        value.description2 = second.str();
    }
    if (SUCCEEDED(study.GetInstanceNumber(&instance)))
        value.instanceNumber = instance;
    // The whole study is dropped above the limit, not cut to it: 65536 values are read, 65537 give
    // none.
    if (FAILED(study.GetValueCount(&count)) || count > kMaxValuesPerStudy)
        return;
    for (LONG i = 0; i < count; ++i) {
        double price = OM_NO_PRICE;
        CComBSTR label;
        COLORREF colour = 0;
        // A bad value is skipped alone; the study's other values still count.
        if (FAILED(study.GetValue(i, &price, &label, &colour)) || !std::isfinite(price) || !IsPrice(price))
            continue;
        const double rounded = RoundPrice(price, mode);
        if (!IsPrice(rounded))
            continue;
        value.label = label.str();
        value.price = price;
        value.colour = colour;
        // The rounded price is only the key, while the entry keeps the exact one. Values that
        // round to the same step share a row, in list order and then by index within the study;
        // the push copies the entry, so it can be reused for the next value.
        values_[rounded].push_back(value);
    }
}

double CStudyValueBoxProcessor::RoundPrice(double price, int mode) const
{
    // The caller drops values without a price, so without an aggregator the map stays empty.
    if (!aggregator_)
        return OM_NO_PRICE;
    // With both best prices known, values beyond the inside market round toward it (mode 1) or away
    // from it (mode 2); the rest round to the nearest step.
    if (IsPrice(bestAsk_) && IsPrice(bestBid_) && (mode == 1 || mode == 2)) {
        const bool atOrAboveAsk = ComparePrices(price, bestAsk_) >= 0;
        const bool atOrBelowBid = ComparePrices(price, bestBid_) <= 0;
        // The ask side is tested first, so with bid and ask both at 100 a value of 100 counts as
        // at the ask. With a step of 0.25 and an ask of 100.50, a value of 101.10 goes to 101.00
        // in mode 1 and to 101.25 in mode 2.
        if (atOrAboveAsk)
            return mode == 1 ? aggregator_->RoundDown(price) : aggregator_->RoundUp(price);
        if (atOrBelowBid)
            return mode == 1 ? aggregator_->RoundUp(price) : aggregator_->RoundDown(price);
    }
    // Also reached in modes 1 and 2 when a best price is missing or the value lies strictly
    // between bid and ask.
    return aggregator_->RoundNearest(price);
}
