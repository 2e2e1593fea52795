// The ladder's window timers: the drag auto-scroll, the best-price blink, the return of transient order
// icons, the fading of order cells whose orders have ended and the cycling of the study marks.
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/core/clock.h"

namespace {

constexpr UINT kDragScrollPeriod = 250;
// StartBestPriceBlink runs tick 0 at once, so tick 8, the last, follows about 8 x 500 = 4000 ms
// later.
constexpr UINT kBestPriceBlinkPeriod = 500;
// The tick of the best-price blink that ends it with the blink flag set.
constexpr int kLastBlinkTick = 8;
// How long a transient order icon shows.
constexpr DWORD kIconLifetime = 3000;

}  // namespace

// An id beyond the table counts as not running, which lets OnTimer ask about whatever id a message
// brings.
bool ZGrid::IsTimerRunning(UINT_PTR id) const { return id < timers_.size() && timers_[id]; }

// Arming a running timer changes nothing: it keeps its phase and period. A caller that wants a
// fresh period has to stop it first.
void ZGrid::ArmTimer(UINT_PTR id, UINT period)
{
    if (IsTimerRunning(id) || id >= timers_.size() || !m_hWnd)
        return;
    // The flag follows the success of SetTimer, so a failed start can be tried again.
    if (::SetTimer(m_hWnd, id, period, nullptr))
        timers_[id] = true;
}

void ZGrid::StopTimer(UINT_PTR id)
{
    if (!IsTimerRunning(id))
        return;
    ::KillTimer(m_hWnd, id);
    // KillTimer does not remove a WM_TIMER already in the queue; the cleared flag is what makes
    // OnTimer ignore it.
    timers_[id] = false;
}

LRESULT ZGrid::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    const UINT_PTR id = wParam;
    // A message for no running timer (a late one after its kill, or a foreign id) is left unhandled:
    // the work of a stopped timer does not run.
    handled = IsTimerRunning(id) ? TRUE : FALSE;
    if (!handled)
        return 0;
    if (id == kDragScrollTimer)
        OnDragScrollTimer();
    else if (id == kOrderBlinkTimer)
        OnOrderBlinkTimer();
    else if (id == kBestPriceBlinkTimer)
        OnBestPriceBlinkTimer();
    else if (id == kIconExpiryTimer)
        OnIconExpiryTimer();
    else if (id == kStudyMarkTimer)
        OnStudyMarkTimer();
    return 0;
}

void ZGrid::SetTimerDragScroll() { ArmTimer(kDragScrollTimer, kDragScrollPeriod); }

void ZGrid::OnDragScrollTimer()
{
    if (!IsTimerRunning(kDragScrollTimer))
        return;
    // The timer ends itself on the first tick after the drag is over, so the end of a drag need
    // not stop it.
    if (!IsDragging()) {
        StopTimer(kDragScrollTimer);
        return;
    }
    InBatch([&] { RepeatDragOver(); });
}

void ZGrid::StartBestPriceBlink()
{
    // Without this stop, ArmTimer would leave a running timer as it is, and the first interval of
    // the new blink could be cut short.
    StopTimer(kBestPriceBlinkTimer);
    blinkTick_ = 0;
    ArmTimer(kBestPriceBlinkTimer, kBestPriceBlinkPeriod);
    OnBestPriceBlinkTimer();
}

void ZGrid::OnBestPriceBlinkTimer()
{
    InBatch([&] {
        const auto step = [this](int row, bool blinking) {
            auto* cell = CellOf<ePrice>(row);
            if (!cell)
                return;
            // The flag toggles on each tick except the last, which forces it on. A row that
            // becomes the best price at tick 3 goes on, off, on, off, on over ticks 3 to 7 and
            // would go off at tick 8 without that. A side that is not blinking has its flag
            // cleared.
            cell->SetBlink(blinking && (blinkTick_ == kLastBlinkTick || !cell->IsBlinking()));
            Invalidate(row, ePrice);
        };
        // The rows are looked up again on each tick, so the blink follows a best price that moves.
        step(mapping_.RowOfPriceAtOrAbove(market_.bestAsk), askBlink_);
        step(mapping_.RowOfPriceAtOrBelow(market_.bestBid), bidBlink_);
        if (blinkTick_ == kLastBlinkTick) {
            StopTimer(kBestPriceBlinkTimer);
            askBlink_ = bidBlink_ = false;
        }
        ++blinkTick_;
    });
}

// Each entry is a price whose buy and sell cells fade together; it stays while at least one of
// them is still counting. A price with no row at the moment is dropped at once, unlike in
// OnIconExpiryTimer.
void ZGrid::OnOrderBlinkTimer()
{
    InBatch([&] {
        for (auto entry = orderBlinks_.begin(); entry != orderBlinks_.end();) {
            const int row = rows_.FindRowByPrice(*entry);
            if (!IsRow(row)) {
                entry = orderBlinks_.erase(entry);
                continue;
            }
            bool counting = false;
            for (EColumnType type : {eBuy, eSell}) {
                auto* cell = CellOf<COrderCell>(row, type);
                // A cell that holds orders again has left the fade: its countdown is not touched
                // and does not keep the entry alive.
                if (!cell || !cell->GetOrderIds().empty())
                    continue;
                Invalidate(row, type);
                // Zero is shown for one full tick before the reset: a countdown of 2 goes to 1,
                // then 0, and the third tick resets the cell.
                if (cell->GetCountdown() <= 0) {
                    ResetKeepingPosition(*cell);
                    continue;
                }
                counting = true;
                const int countdown = cell->GetCountdown() - 1;
                cell->SetCountdown(countdown);
                if (cell->GetOrderState() != COrderCell::kRejected)
                    continue;
                // A rejected order's texts blink: hidden on odd counts, shown again on even ones.
                if (countdown % 2 == 1) {
                    // The texts must be saved before they are blanked, as the next even count
                    // restores them from here. From 4, the counts 3 and 1 hide them and 2 and 0
                    // show them.
                    cell->SetSavedTexts(cell->GetQuantityText(), cell->GetFilledText());
                    cell->SetQuantityText(L"");
                    cell->SetFilledText(L"");
                } else {
                    cell->SetQuantityText(cell->GetSavedQuantityText());
                    cell->SetFilledText(cell->GetSavedFilledText());
                    cell->SetSavedTexts(L"", L"");
                }
            }
            entry = counting ? std::next(entry) : orderBlinks_.erase(entry);
        }
        if (orderBlinks_.empty())
            StopTimer(kOrderBlinkTimer);
    });
}

void ZGrid::OnIconExpiryTimer()
{
    const DWORD now = GetTickCount();
    InBatch([&] {
        for (auto entry = iconExpiries_.begin(); entry != iconExpiries_.end();) {
            const auto [price, type] = entry->first;
            const int row = rows_.FindRowByPrice(price);
            // The unsigned difference stays right when the tick count wraps: a stamp of 0xFFFFFF00
            // read at 0x00000100 gives 512 ms. An entry whose price has no row waits, even past
            // its lifetime, and keeps the timer running.
            if (!IsRow(row) || static_cast<DWORD>(now - entry->second) < kIconLifetime) {
                ++entry;
                continue;
            }
            const auto column = static_cast<EColumnType>(type);
            auto* cell = CellOf<COrderCell>(row, column);
            // The icon changes only if the cell still shows a single order in transit and the
            // source finds that order with a status. Otherwise the cell has moved on or cannot be
            // resolved, and the due entry is dropped all the same.
            if (cell && source_ && cell->GetOrderIds().size() == 1 && cell->GetOrderState() == COrderCell::kInTransit)
                if (const std::unique_ptr<ZOrderStatus> order = source_->FindOrder(cell->GetOrderIds().front());
                    order && order->status) {
                    cell->SetPrimaryIcon(ActiveOrderIcon(*order, false));
                    filter_.ApplyToCell(*cell, *order);
                    Invalidate(row, column);
                }
            entry = iconExpiries_.erase(entry);
        }
        if (iconExpiries_.empty())
            StopTimer(kIconExpiryTimer);
    });
}

void ZGrid::OnStudyMarkTimer()
{
    InBatch([&] {
        for (int row = 0; row < rows_.Count(); ++row) {
            auto* cell = CellOf<ePrice>(row);
            // With a single mark there is nothing to cycle, so the cell is not repainted.
            if (!cell || !cell->HasStudyMarks() || cell->GetStudyMarks().size() < 2)
                continue;
            cell->NextStudyMark();
            Invalidate(row, ePrice);
        }
    });
}
