// IVSFlexGridPtr: the flex grid's interface as calls that raise a COM error (_com_error with the
// HRESULT and IID_IVSFlexGrid) instead of answering a failed HRESULT; a call through a null pointer
// raises E_POINTER.
#pragma once

#include "platform/com/com_error.h"
#include "platform/com/com_ptr.h"
#include "platform/com/com_variant.h"
#include "platform/flexgrid/flexgrid.h"

// Each call goes through Grid, which refuses a null pointer, and then Check, which throws on
// failure. The methods are const because they change the grid, not the pointer held here.
class IVSFlexGridPtr {
public:
    IVSFlexGridPtr() = default;
    explicit IVSFlexGridPtr(IVSFlexGrid* grid) : grid_(grid) {}

    // Adds no reference for the caller, and may be null.
    IVSFlexGrid* GetInterfacePtr() const { return grid_; }
    explicit operator bool() const { return grid_ != nullptr; }

    LONG GetRows() const { return Read(&IVSFlexGrid::get_Rows); }
    void PutRows(LONG rows) const { Check(Grid()->put_Rows(rows)); }
    LONG GetCols() const { return Read(&IVSFlexGrid::get_Cols); }
    void PutCols(LONG cols) const { Check(Grid()->put_Cols(cols)); }
    LONG GetRowHeight(LONG row) const { return Read(&IVSFlexGrid::get_RowHeight, row); }
    void PutRowHeight(LONG row, LONG twips) const { Check(Grid()->put_RowHeight(row, twips)); }
    LONG GetColWidth(LONG col) const { return Read(&IVSFlexGrid::get_ColWidth, col); }
    void PutColWidth(LONG col, LONG twips) const { Check(Grid()->put_ColWidth(col, twips)); }
    bool GetColHidden(LONG col) const
    {
        VARIANT_BOOL hidden = VARIANT_FALSE;
        Check(Grid()->get_ColHidden(col, &hidden));
        // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE; comparing with 1 would miss
        // it.
        return hidden != VARIANT_FALSE;
    }
    void PutColHidden(LONG col, bool hidden) const
    {
        Check(Grid()->put_ColHidden(col, hidden ? VARIANT_TRUE : VARIANT_FALSE));
    }
    LONG GetTopRow() const { return Read(&IVSFlexGrid::get_TopRow); }
    LONG GetBottomRow() const { return Read(&IVSFlexGrid::get_BottomRow); }
    LONG GetLeftCol() const { return Read(&IVSFlexGrid::get_LeftCol); }
    LONG GetRightCol() const { return Read(&IVSFlexGrid::get_RightCol); }
    LONG GetMouseRow() const { return Read(&IVSFlexGrid::get_MouseRow); }
    LONG GetMouseCol() const { return Read(&IVSFlexGrid::get_MouseCol); }
    // A geometry setting of one cell, in twips.
    LONG GetCell(CellPropertySettings setting, LONG row, LONG col) const
    {
        // The variant's type is not checked here: reading lVal relies on get_Cell answering VT_I4
        // for the four geometry settings.
        CComVariant value;
        Check(Grid()->get_Cell(setting, row, col, &value));
        return value.lVal;
    }
    void PutCell(CellPropertySettings setting, LONG row1, LONG col1, LONG row2, LONG col2, const VARIANT& value) const
    {
        Check(Grid()->put_Cell(setting, row1, col1, row2, col2, value));
    }
    // The value goes through an unsigned 32-bit type so that a LONG with its top bit set is not
    // sign-extended when widened: -16 becomes 0xFFFFFFF0.
    HWND GethWnd() const { return HandleFromValue<HWND>(static_cast<std::uint32_t>(Read(&IVSFlexGrid::get_hWnd))); }

private:
    IVSFlexGrid* Grid() const
    {
        if (!grid_)
            throw _com_error(E_POINTER, IID_IVSFlexGrid);
        return grid_;
    }
    // Only failure codes throw; S_FALSE and other success codes pass unnoticed.
    static void Check(HRESULT hr)
    {
        if (FAILED(hr))
            throw _com_error(hr, IID_IVSFlexGrid);
    }
    // Overload resolution picks between the two Read forms by the getter's signature: get_Rows
    // comes here, get_ColWidth goes to the one with an index. Both return a value only when the
    // call succeeded.
    LONG Read(HRESULT (STDMETHODCALLTYPE IVSFlexGrid::*get)(LONG*)) const
    {
        LONG value = 0;
        Check((Grid()->*get)(&value));
        return value;
    }
    LONG Read(HRESULT (STDMETHODCALLTYPE IVSFlexGrid::*get)(LONG, LONG*), LONG index) const
    {
        LONG value = 0;
        Check((Grid()->*get)(index, &value));
        return value;
    }

    // Owns one reference, released with this object; copies of the wrapper refer to the same grid.
    CComPtr<IVSFlexGrid> grid_;
};
