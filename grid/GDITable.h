// A cache of GDI pens or brushes by colour for the ladder's cells: an object is made the first time a
// colour is asked for and kept until the cache has not been used for ten seconds, when its timer deletes
// every object (the colours stay known and their objects are made again on the next use). The colours
// are a copy of the ladder's colour table, read by colour index; two indexes of one colour share one
// object.
#pragma once

#include <boost/signals2/connection.hpp>

#include <map>

#include "tools/CTimer.h"

template <class TObject, class TColors, class TIndex>
class GDITable {
public:
    using Handle = typename TObject::Handle;
    static constexpr unsigned kFlushInterval = 10000;

    // penWidth is the width of the pens a pen cache makes (0: cosmetic one-pixel pens).
    explicit GDITable(int penWidth = 0) : penWidth_(penWidth)
    {
        connection_ = timer_.Tick().connect([this] { Flush(); });
    }
    GDITable(const GDITable&) = delete;
    GDITable& operator=(const GDITable&) = delete;
    // The signal is disconnected first, then the timer and its window go, then the objects.
    ~GDITable() = default;

    void SetColors(const TColors& colors) { colors_ = colors; }
    const TColors& GetColors() const { return colors_; }

    // The object of the colour the index names, made when needed; the cache keeps it. Every use starts
    // the ten seconds again. Null for an index outside the table.
    Handle Get(TIndex index)
    {
        timer_.Start();
        if (static_cast<int>(index) < 0 || static_cast<std::size_t>(index) >= colors_.colors.size())
            return nullptr;
        const COLORREF colour = colors_.colors[static_cast<std::size_t>(index)];
        TObject& object = objects_[colour];
        return object.Get() ? object.Get() : object.Create(colour, penWidth_);
    }

    // Stops the timer and deletes every object.
    void Flush()
    {
        timer_.Stop();
        for (auto& [colour, object] : objects_)
            object.Delete();
    }

    // The colours asked for so far.
    std::size_t ColourCount() const { return objects_.size(); }

private:
    std::map<COLORREF, TObject> objects_;
    TColors colors_{};
    int penWidth_;
    tools::CTimer timer_{kFlushInterval};
    boost::signals2::scoped_connection connection_;
};
