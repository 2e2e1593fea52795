// The five callback interfaces through which a ladder reports what concerns more than itself (keys,
// mouse, user-interface operations, dragging, trading) and asks its owner questions, the do-nothing
// stub of each, and the record in which the owner hands its implementations over. A ladder never tests
// a callback for null: a missing implementation is replaced by its stub, whose notifications do nothing
// and whose questions answer so that nothing happens.
#pragma once

#include <list>
#include <string>

#include "controls/ZCellLayoutSettings.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/ZOrderType.h"
#include "platform/core/geometry.h"

class IZGridKeyboardEvents {
public:
    virtual void OnKeyDown(int keyCode, int shift) = 0;
    virtual void OnKeyUp(int keyCode, int shift) = 0;
    // The signed wheel delta divided by 120.
    virtual void OnMouseWheel(int notches) = 0;
    // A letter 'A'..'Z' typed while typing is enabled: true when the owner takes it as a keyboard
    // command (the ladder then passes it to OnKeyDown instead of opening the symbol editor).
    virtual bool OnTypedChar(int keyCode, int shift) = 0;
    virtual ~IZGridKeyboardEvents() = default;
};

class IZGridMouseEvents {
public:
    virtual void OnMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted,
                             bool notHoverClick) = 0;
    virtual void OnNcLButtonDown(POINT point) = 0;
    virtual void OnCellDoubleClick(int row, int column) = 0;
    virtual void OnMouseUp(int button) = 0;
    virtual void OnMouseMove() = 0;
    virtual void OnNcMouseMove(POINT point) = 0;
    virtual ~IZGridMouseEvents() = default;
};

class IZGridUIOperations {
public:
    virtual void OnGridStateChanged(bool changed) = 0;
    virtual void OnRowsRefilled(double& bottomPrice, double& topPrice) = 0;
    virtual void OnFocusInTrelvoMode() = 0;
    // Always called with 0.
    virtual void OnFocusInMarketWindow(int unused) = 0;
    virtual void OnFocusLost() = 0;
    virtual void ScrollLadder(int steps, bool flag) = 0;
    // Settings that the caller owns and deletes; the font height is the ladder's, read on each query.
    // The ladder measures its preferred size with its own settings, those its cells lay out with.
    virtual ZCellLayoutSettingsPtr GetCellLayoutSettings(FontHeightSource fontHeight) = 0;
    // The cell a drag that left the ladder drops on.
    virtual bool FindDropTarget(int& column, int& row, bool outside) = 0;
    // The order types a click at the row's price places, on the buy and on the sell side.
    virtual void GetClickOrderTypes(double& rowPrice, double& lastTradePrice, double& bestBid, double& bestAsk,
                                    ZOrderType& buy, ZOrderType& sell) = 0;
    virtual bool IsActionCell(int row, int column) = 0;
    virtual void OnHoverChanged(double price, bool columnIsBuy, bool flag) = 0;
    virtual ~IZGridUIOperations() = default;
};

class IZGridDraggingOperations {
public:
    virtual bool CanDragNewOrder() = 0;
    // True blocks every drag start in that mode.
    virtual bool IsDragDisabled(int modeId) = 0;
    virtual bool IsOrderEntryActive() = 0;
    // The ladder passes a limit and a stop type; the owner replaces them with the types of the left and
    // the right order column and fills the quantity the drag carries. False cancels the drag.
    virtual bool CanStartDrag(EColumnType column, ZOrderType& first, ZOrderType& second, int& quantity) = 0;
    // The column the drop landed on; Z_NO_COLUMN when it is on none.
    virtual void OnDrop(EColumnType target) = 0;
    virtual void OnDragCancelled() = 0;
    virtual bool CanDragOrder() = 0;
    // The keys of the orders a modify mode works on.
    virtual std::list<std::wstring> GetDraggedOrderIds() = 0;
    virtual ~IZGridDraggingOperations() = default;
};

class IZGridTradingOperations {
public:
    // True when the new mode is a modify mode.
    virtual void OnModifyModeChanged(bool modify) = 0;
    virtual bool IsOrderHotSpot(int row, int column, int flags) = 0;
    virtual void ChangeSymbol(const std::wstring& symbol) = 0;
    virtual ~IZGridTradingOperations() = default;
};

// The pointer of a mouse message of the ladder's grid: the button (1 left, 2 right, 4 middle; for a
// move the buttons held), the modifier keys as the grid's shift mask (1 Shift, 2 Ctrl, 4 Alt) and the
// cursor in screen pixels.
struct ZGridPointer {
    static constexpr int kShift = 1;
    static constexpr int kCtrl = 2;
    static constexpr int kAlt = 4;

    int button = 0;
    int shift = 0;
    POINT screen{};

    // The cursor and the modifier keys as the thread's input state holds them now; no button.
    static ZGridPointer Now();
};

// The ladder's record of the mouse message it is handling, for the owner's faces that the message
// reaches: each face call is then answered with that message's pointer. Outside such a message (a
// drag that the stacked-orders popup runs, a key, a focus change) the record answers the pointer now.
class ZGridPointerRecord {
public:
    ZGridPointer Current() const { return handling_ ? pointer_ : ZGridPointer::Now(); }

    // Records the message's pointer until the scope ends, then the one of the message it interrupted.
    class Scope {
    public:
        Scope(ZGridPointerRecord& record, const ZGridPointer& pointer)
            : record_(record), previous_(record.pointer_), wasHandling_(record.handling_)
        {
            record_.pointer_ = pointer;
            record_.handling_ = true;
        }
        ~Scope()
        {
            record_.pointer_ = previous_;
            record_.handling_ = wasHandling_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ZGridPointerRecord& record_;
        ZGridPointer previous_;
        bool wasHandling_;
    };

private:
    ZGridPointer pointer_;
    bool handling_ = false;
};

// The one instance of a stub, made on first use and kept until the module unloads; a ladder points at
// it and never deletes it.
template <class Stub>
Stub& ZGridStub()
{
    static Stub stub;
    return stub;
}

class ZGridKeyboardEventsStub final : public IZGridKeyboardEvents {
public:
    void OnKeyDown(int, int) override {}
    void OnKeyUp(int, int) override {}
    void OnMouseWheel(int) override {}
    bool OnTypedChar(int, int) override { return false; }
};

class ZGridMouseEventsStub final : public IZGridMouseEvents {
public:
    void OnMouseDown(int, int, int, bool, bool, bool) override {}
    void OnNcLButtonDown(POINT) override {}
    void OnCellDoubleClick(int, int) override {}
    void OnMouseUp(int) override {}
    void OnMouseMove() override {}
    void OnNcMouseMove(POINT) override {}
};

class ZGridUIOperationsStub final : public IZGridUIOperations {
public:
    void OnGridStateChanged(bool) override {}
    void OnRowsRefilled(double&, double&) override {}
    void OnFocusInTrelvoMode() override {}
    void OnFocusInMarketWindow(int) override {}
    void OnFocusLost() override {}
    void ScrollLadder(int, bool) override {}
    // A new default settings object each time.
    ZCellLayoutSettingsPtr GetCellLayoutSettings(FontHeightSource) override;
    bool FindDropTarget(int& column, int& row, bool) override;
    void GetClickOrderTypes(double&, double&, double&, double&, ZOrderType& buy, ZOrderType& sell) override;
    bool IsActionCell(int, int) override { return false; }
    void OnHoverChanged(double, bool, bool) override {}
};

class ZGridDraggingOperationsStub final : public IZGridDraggingOperations {
public:
    bool CanDragNewOrder() override { return false; }
    bool IsDragDisabled(int) override { return true; }
    bool IsOrderEntryActive() override { return false; }
    bool CanStartDrag(EColumnType, ZOrderType& first, ZOrderType& second, int& quantity) override;
    void OnDrop(EColumnType) override {}
    void OnDragCancelled() override {}
    bool CanDragOrder() override { return false; }
    std::list<std::wstring> GetDraggedOrderIds() override { return {}; }
};

class ZGridTradingOperationsStub final : public IZGridTradingOperations {
public:
    void OnModifyModeChanged(bool) override {}
    bool IsOrderHotSpot(int, int, int) override { return false; }
    void ChangeSymbol(const std::wstring&) override {}
};

// The owner's five implementations, in the order the ladder takes them; null where the owner has none.
struct ZGridCallbacks {
    IZGridKeyboardEvents* keyboard = nullptr;
    IZGridMouseEvents* mouse = nullptr;
    IZGridUIOperations* ui = nullptr;
    IZGridDraggingOperations* dragging = nullptr;
    IZGridTradingOperations* trading = nullptr;

    // The same record with every null replaced by the stub of its interface.
    ZGridCallbacks WithStubs() const;
};
