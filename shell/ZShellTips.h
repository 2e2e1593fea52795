// The tips of the trading view's ladders: which tip a hover over a ladder asks for (the order tip of an
// order cell, the study value box of a price cell's study mark, the DOM tip of a depth cell whose size
// was abbreviated), the stacked-orders popup of a cell with several orders, and the ending of them all.
// The ladders draw the tips; the shell asks for them and takes them down once the cursor has moved more
// than 10 pixels from where a tip was asked for.
//
// The order tip and the study box belong to the main ladder. Over the market-window ladder only its own
// DOM tip is asked: its cells stand at other prices than the main ladder's cells of the same index.
//
// A part of the shell, over its operations face.
#pragma once

#include <list>
#include <string>

#include "grid/ZGrid.h"
#include "platform/core/geometry.h"
#include "platform/window/focus.h"
#include "platform/window/mouse.h"
#include "shell/IZShellOperations.h"

class ZLadderTips {
public:
    explicit ZLadderTips(IZShellOperations& shell) : shell_(shell) {}
    ZLadderTips(const ZLadderTips&) = delete;
    ZLadderTips& operator=(const ZLadderTips&) = delete;

    // Half the side of the square around the cursor inside which a tip stays up.
    static constexpr int kTipSlack = 10;

    // The tip steps of a mouse move over either ladder.
    void UpdateTipsOnMouseMove(ZGrid& ladder)
    {
        if (studyBoxShown_) {
            if (!IsCursorIn(studyBoxRect_))
                HideStudyBox();
            return;
        }
        if (!orderTipShown_)
            AskTipOfMouseCell(ladder);
        if (orderTipShown_ && !IsCursorIn(orderTipRect_))
            HideOrderTip();
    }

    // A mouse move over the shell's own window takes down a tip the cursor has left.
    void HideTipsOutsideCursor()
    {
        if (orderTipShown_ && !IsCursorIn(orderTipRect_))
            HideOrderTip();
        if (studyBoxShown_ && !IsCursorIn(studyBoxRect_))
            HideStudyBox();
    }

    // One order: its tip (with keep, at the next hover); several: the stacked-orders popup, unless keep.
    void ShowCellOrders(int column, int row, bool keep)
    {
        ZGrid& main = shell_.GetMainGrid();
        if (main.IsOrderTipShown()) {
            if (!keep) {
                HideOrderTip();
                main.HideOrderTip();
            }
            return;
        }
        std::list<std::wstring> orders;
        if (main.IsCellHovered(row, column))
            main.GetHoveredCellOrders(orders, row, column);
        else
            main.GetCellOrders(orders, column, row);
        if (orders.size() == 1)
            ShowOrderTip(column, row, keep);
        else if (orders.size() > 1 && !keep)
            shell_.ShowStackedOrdersPopup();
    }

    // With onHover the ladder shows the tip at its next hover, else at once.
    void ShowOrderTip(int column, int row, bool onHover)
    {
        ZGrid& main = shell_.GetMainGrid();
        if (main.IsOrderTipShown())
            return;
        TakeMouse(orderTipRect_);
        main.ShowOrderTip(column, row, onHover);
        orderTipShown_ = true;
    }

    void ShowStudyBox(int column, int row, bool onHover)
    {
        ZGrid& main = shell_.GetMainGrid();
        if (main.IsStudyBoxShown())
            return;
        TakeMouse(studyBoxRect_);
        main.ShowStudyBox(column, row, onHover);
        studyBoxShown_ = true;
    }

    void ToggleStudyBox(int column, int row, bool onHover)
    {
        if (shell_.GetMainGrid().IsStudyBoxShown())
            HideStudyBox();
        else
            ShowStudyBox(column, row, onHover);
    }

    void HideOrderTip()
    {
        if (!orderTipShown_)
            return;
        ::ReleaseCapture();
        orderTipRect_ = RECT{};
        shell_.GetMainGrid().HideOrderTip();
        orderTipShown_ = false;
    }

    void HideStudyBox()
    {
        if (!studyBoxShown_)
            return;
        ::ReleaseCapture();
        studyBoxRect_ = RECT{};
        shell_.GetMainGrid().HideStudyBox();
        studyBoxShown_ = false;
    }

    // The ladder shows its DOM tip after its hover delay.
    void ArmDomTip(ZGrid& ladder, int /*column*/, int /*row*/)
    {
        if (ladder.IsDomTipShown())
            return;
        ladder.HideHover();
        domTipArmed_ = true;
    }

    // The DOM tips of both ladders, main ladder first.
    void HideDomTips()
    {
        if (!domTipArmed_)
            return;
        shell_.GetMainGrid().HideDomTip();
        shell_.GetMarketGrid().HideDomTip();
        domTipArmed_ = false;
    }

    void EndTips()
    {
        HideDomTips();
        HideOrderTip();
        HideStudyBox();
    }

    bool IsOrderTipUp() const { return orderTipShown_; }
    bool IsStudyBoxUp() const { return studyBoxShown_; }
    bool IsDomTipArmed() const { return domTipArmed_; }

private:
    void AskTipOfMouseCell(ZGrid& ladder)
    {
        ZGrid& main = shell_.GetMainGrid();
        const int mode = ladder.GetModeId();
        if (shell_.IsStackedPopupVisible() || mode == eDragNewOrderMode || mode == eModifyMode)
            return;
        int column = -1, row = -1;
        ladder.GetMouseCell(column, row);
        if (column == -1 || row == -1)
            return;
        const EColumnType type = ladder.GetColumnType(column);
        if (type != eSell && type != ePrice && type != eDOM && type != eBuy)
            return;
        if (!ladder.GetCellKindFlag(column, row) || !ladder.IsCursorInCell(column, row))
            return;
        if (type == eDOM) {
            ArmDomTip(ladder, column, row);
            return;
        }
        if (&ladder != &main)
            return;
        if (type == ePrice) {
            if (main.IsCursorOnCellMarker(column, row))
                ToggleStudyBox(column, row, true);
        } else {
            ShowCellOrders(column, row, true);
        }
    }

    // The focus and the capture to the main ladder's grid window; the tip's square around the cursor.
    void TakeMouse(RECT& rect)
    {
        const HWND grid = shell_.GetMainGrid().GetFlexWindow();
        ::SetFocus(grid);
        ::SetCapture(grid);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        rect = RECT{cursor.x - kTipSlack, cursor.y - kTipSlack, cursor.x + kTipSlack, cursor.y + kTipSlack};
    }

    static bool IsCursorIn(const RECT& rect)
    {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        return ::PtInRect(&rect, cursor) != FALSE;
    }

    bool domTipArmed_ = false;
    bool orderTipShown_ = false;
    RECT orderTipRect_{};
    bool studyBoxShown_ = false;
    RECT studyBoxRect_{};

    IZShellOperations& shell_;
};
