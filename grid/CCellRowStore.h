// The rows of one ladder, top row first. Each row shows one price (or none); priced rows stand in
// strictly descending order, which the lookup by price relies on. The store owns its rows and makes new
// ones with the row factory it was given.
#pragma once

#include <deque>
#include <functional>
#include <memory>

// What the store needs of a ladder row: the price it shows, no price for none. The ladder's cell row
// derives from it.
class ICellRow {
public:
    virtual ~ICellRow() = default;
    virtual double GetPrice() const = 0;
};

class CCellRowStore {
public:
    using Factory = std::function<std::unique_ptr<ICellRow>()>;

    explicit CCellRowStore(Factory factory) : factory_(std::move(factory)) {}
    CCellRowStore(const CCellRowStore&) = delete;
    CCellRowStore& operator=(const CCellRowStore&) = delete;

    // Grows by new rows at the bottom, or shrinks: the surplus rows go at the bottom, or with keepBottom
    // at the top. A negative count empties the store.
    void Resize(int rows, bool keepBottom);
    int Count() const { return static_cast<int>(rows_.size()); }

    // The row at an index from 0 to Count() - 1.
    ICellRow& At(int row) { return *rows_[static_cast<std::size_t>(row)]; }
    const ICellRow& At(int row) const { return *rows_[static_cast<std::size_t>(row)]; }
    // The row as the type the factory makes.
    template <class Row>
    Row& As(int row)
    {
        return static_cast<Row&>(At(row));
    }
    template <class Row>
    const Row& As(int row) const
    {
        return static_cast<const Row&>(At(row));
    }

    // The first row that shows the price (within the price tolerance), or -1; -1 for no price.
    int FindRowByPrice(double price) const;

private:
    Factory factory_;
    std::deque<std::unique_ptr<ICellRow>> rows_;
};
