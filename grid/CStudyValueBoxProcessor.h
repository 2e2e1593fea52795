// The host's study values by ladder price: the processor listens to the study list, to each study's
// values and to the study settings, rounds every value onto the ladder's price step (toward or away from
// the inside market, by the study's value-box mode) and keeps the values per rounded price until the
// next change. The ladders connect to its change signal and read the values after Rebuild.
#pragma once

#include <map>
#include <set>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "grid/StudyValue.h"
#include "module/router/CStudyListConsumer.h"

class ScaleCompression;

// It holds the module's own COM objects, which the module does not export.
#pragma GCC visibility push(hidden)

class CStudyValueBoxProcessor {
public:
    using ValuesByPrice = std::map<double, StudyValues>;
    // The most values one study may give; a study that counts more gives none.
    static constexpr LONG kMaxValuesPerStudy = 65536;

    // Keeps the list consumer (counted) and the aggregator (not owned, never used after the processor
    // goes); connects to the list's and the settings' signals and to the values of every study listed.
    CStudyValueBoxProcessor(CStudyListConsumer* studies, ScaleCompression* aggregator);
    // Disconnects everything first, then lets the list consumer go.
    ~CStudyValueBoxProcessor();
    CStudyValueBoxProcessor(const CStudyValueBoxProcessor&) = delete;
    CStudyValueBoxProcessor& operator=(const CStudyValueBoxProcessor&) = delete;

    int GetStudyCount() const;
    // The host's two commands of one study and its command for all of them.
    void RunStudyCommand(const GUID& study);
    void RunStudyCommand2(const GUID& study);
    void RunAllStudiesCommand();
    // 0 nearest; 1 values beyond the inside market round toward it; 2 away from it.
    int GetValueBoxMode(const GUID& study) const;
    // Writes the mode to the host, then rebuilds the values and signals the change.
    void SetValueBoxMode(const GUID& study, int mode);

    // The ladder's best prices; each empties the values (the next Rebuild rounds with them).
    void SetBestAsk(double price);
    void SetBestBid(double price);

    void Clear() { values_.clear(); }
    // Reads every study's values into the map when it is empty; a filled map is kept as it is.
    void Rebuild();
    const ValuesByPrice& GetValuesByPrice() const { return values_; }

    // Fires after every change of the values.
    boost::signals2::signal<void()> ValuesChanged;

private:
    // Connects to the values of every study listed, except those being removed.
    void ConnectStudies();
    void OnStudyAdded(CStudyConsumer& study);
    void OnStudyRemoved(CStudyConsumer& study);
    void Refresh();
    void AddValuesOf(IStudyProvider& study);
    double RoundPrice(double price, int mode) const;

    CComPtr<CStudyListConsumer> studies_;
    ScaleCompression* aggregator_;
    ValuesByPrice values_;
    double bestBid_ = OM_NO_PRICE;
    double bestAsk_ = OM_NO_PRICE;
    // The studies whose removal was signalled: the list still holds them until the signal returns.
    std::set<const CStudyConsumer*> removed_;
    std::map<const CStudyConsumer*, boost::signals2::scoped_connection> studyConnections_;
    boost::signals2::scoped_connection added_;
    boost::signals2::scoped_connection removedConnection_;
    boost::signals2::scoped_connection settings_;
};

#pragma GCC visibility pop
