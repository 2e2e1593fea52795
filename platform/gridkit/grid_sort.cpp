// Stable sorting of rows by key columns.
#include <algorithm>
#include <cwchar>
#include <numeric>
#include <optional>

#include "platform/gridkit/grid_core.h"

namespace {

// A key read as a number: the whole text (leading and trailing blanks aside) must be one.
std::optional<double> NumberOf(const CString& text)
{
    const wchar_t* begin = text;
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    // Nothing was read, as for an empty text. " 12 " reads as 12, while "12 kg" stops at the k and
    // is refused below.
    if (end == begin)
        return std::nullopt;
    while (*end == L' ' || *end == L'\t')
        ++end;
    if (*end != 0)
        return std::nullopt;
    return value;
}

// -1, 0 or 1 as a sorts before, with or after b in ascending order.
int CompareKeys(const CString& a, const CString& b, CGXSortInfo::SortType type)
{
    if (type == CGXSortInfo::text) {
        const int c = std::wcscmp(a, b);
        return (c > 0) - (c < 0);
    }
    const auto x = NumberOf(a), y = NumberOf(b);
    if (!x || !y)
        return (x.has_value()) - (y.has_value());
    return (*x > *y) - (*x < *y);
}

}  // namespace

CString CGXGridCore::GetSortKey(ROWCOL row, ROWCOL col) { return GetValueRowCol(row, col); }

BOOL CGXGridCore::SortRows(ROWCOL first, ROWCOL last, const std::vector<CGXSortInfo>& keys)
{
    last = std::min(last, GetRowCount());
    if (first < 1 || first > last || keys.empty())
        return FALSE;
    const std::size_t n = last - first + 1;
    std::vector<std::vector<CString>> rowKeys(n);
    // All keys are fetched once, while the rows are still in place, so the comparisons never call
    // the virtual GetSortKey.
    for (std::size_t i = 0; i < n; ++i)
        for (const CGXSortInfo& key : keys)
            rowKeys[i].push_back(GetSortKey(first + static_cast<ROWCOL>(i), key.col));

    // order[i] is the old offset of the row that ends up at offset i. With first = 5 and order 2,
    // 0, 1, old row 7 becomes row 5, and rows 5 and 6 become 6 and 7.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            int c = CompareKeys(rowKeys[a][k], rowKeys[b][k], keys[k].type);
            if (keys[k].order == CGXSortInfo::descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });

    // The rows go through a second vector because moving them in place would overwrite rows not
    // yet placed. The selected flag is part of Row and travels along.
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (std::size_t i : order)
        sorted.push_back(std::move(m_rows[first + i]));
    const bool currentMoves = m_currentRow != GX_INVALID && m_currentRow >= first && m_currentRow <= last;
    // The loop must compare with the old row: in the example, current row 5 becomes 6, and a test
    // against the new value would match again at i = 2.
    const ROWCOL oldCurrent = m_currentRow;
    for (std::size_t i = 0; i < n; ++i) {
        m_rows[first + i] = std::move(sorted[i]);
        if (currentMoves && oldCurrent == first + order[i])
            m_currentRow = first + static_cast<ROWCOL>(i);
    }
    // The current cell moved with its row; its control follows it.
    if (currentMoves)
        GetControl(m_currentRow, m_currentCol)->Init(m_currentRow, m_currentCol);
    Redraw();
    return TRUE;
}
