// One cell of a ladder row: what one column shows at one price level, and how it paints itself into the
// ladder's memory device context when the grid control asks for it. CCell is the base of every kind of
// cell; it holds what all of them share (the market position that chooses their colours, the row flags,
// the best-price frame, the market marks and the average-price marker) and paints the common part:
// background, grid lines, the frame's corner pixel and the marks on the bottom line.
#pragma once

#include <cstdint>
#include <string>

#include "controls/ZCellLayoutSettings.h"
#include "grid/CellColorRoleTable.h"
#include "platform/gdi/gdi_types.h"

class IZCellGrid;
class ZGridCellLook;

class CCell {
public:
    // The sides DrawEdge draws.
    static constexpr int kRightEdge = 1;
    static constexpr int kBottomEdge = 3;
    // Best-price frame flags: the bottom edge, the right edge, the corner pixel only.
    static constexpr std::uint32_t kFrameBottom = 2;
    static constexpr std::uint32_t kFrameRight = 4;
    static constexpr std::uint32_t kFrameCorner = 8;
    // Indicator flags the row filling and the market-data handlers set.
    static constexpr std::uint32_t kBestAskRow = 1;
    static constexpr std::uint32_t kBestBidRow = 2;
    static constexpr std::uint32_t kMovedBestPrice = 4;  // read by the price cell
    static constexpr std::uint32_t kPrivateWorkUp = 8;
    static constexpr std::uint32_t kPublicWorkUp = 16;
    static constexpr std::uint32_t kWorkUpPhase = 32;  // the second phase of the work-up flashing
    static constexpr std::uint32_t kWorkUp = kPrivateWorkUp | kPublicWorkUp;
    // Market positions.
    static constexpr int kAboveMarket = 0;
    static constexpr int kInMarket = 1;
    static constexpr int kBelowMarket = 2;
    // Average-price markers.
    static constexpr int kNoMarker = 0;
    static constexpr int kLongMarker = 1;
    static constexpr int kShortMarker = 2;
    // The side of a cell's icon box.
    static constexpr int kIconBox = 12;
    // The background's role at rest (each kind names its own).
    static constexpr CellColorRole kBackgroundRole = eRoleBkgActive;

    // The settings stay the ladder's; enabled is the column's flag when the cell is made.
    CCell(const IZCellLayoutSettingsItf* settings, bool enabled) : settings_(settings), enabled_(enabled) {}
    CCell(const CCell&) = default;
    CCell& operator=(const CCell&) = delete;
    virtual ~CCell() = default;

    // Paints the whole cell into rect (the ladder passes the cell moved to the origin); the last row
    // draws no bottom edge, the last column no right edge. A rectangle without width or height paints
    // nothing, in every kind of cell.
    virtual void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge);
    // Draw's edge flags, named at the calls.
    static constexpr bool kWithEdge = true, kWithoutEdge = false;
    // One grid line, kRightEdge or kBottomEdge (the bottom line also carries the marks and the marker).
    virtual void DrawEdge(IZCellGrid& grid, HDC dc, const RECT& rect, int side, EColorIndexes colour);
    virtual bool IsEnabled() const { return enabled_; }
    // In the market, not active, not hovered, no flags; the marks and the marker stay.
    virtual void Reset();
    virtual void SetActive(bool active = true) { active_ = active; }
    // The active flag, cleared.
    virtual bool TestAndClearActive();
    // The 12-pixel box of the cell's icon, written into rect.
    virtual void GetIconRect(RECT& rect) const;
    virtual void SetHover(IZCellGrid& grid, bool on);
    virtual void SetMarketUpMark(bool on) { upMark_ = on; }
    virtual void SetMarketDownMark(bool on) { downMark_ = on; }
    virtual void SetMarketLineMark(bool on) { lineMark_ = on; }
    virtual void SetMarker(int kind) { marker_ = kind; }
    // Hover, market position, the marks and the marker of another cell.
    virtual void CopyAttributes(const CCell& other);
    virtual EColorIndexes GetTextColorIndex(IZCellGrid& grid, int variant) const;
    virtual EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const;
    // Writes what the cell's kind draws beyond the common part into look, as the kind's own look value;
    // the plain cell draws nothing more and leaves look without one.
    virtual void TakeLook(ZGridCellLook& look) const;

    // What every cell paints from, as a value: the flags, the market position and the bottom-line marks.
    struct CommonLook {
        std::uint32_t indicators = 0;
        std::uint32_t frame = 0;
        int position = kInMarket;
        bool active = false;
        bool hover = false;
        bool kindFlag = false;
        bool upMark = false;
        bool downMark = false;
        bool lineMark = false;
        int marker = kNoMarker;
        bool operator==(const CommonLook&) const = default;
    };
    CommonLook GetCommonLook() const
    {
        return CommonLook{indicators_, frame_,  position_, active_,   hover_,
                          kindFlag_,   upMark_, downMark_, lineMark_, marker_};
    }

    // The colour of a role at this cell's market position.
    EColorIndexes GetColorIndex(int role) const { return CellColorRoleTable::Lookup(role, position_); }
    // rect without the margins: the third on the left and right, the fourth at the top and bottom, then
    // the first once more off the right and the second off the bottom.
    void GetInnerRect(RECT& rect) const;
    // The rectangle whose right and bottom sides carry the grid lines: half of the first margin (rounded
    // up) off the right, half of the second off the bottom and one pixel more with a mark or marker.
    void GetEdgeRect(RECT& rect) const;
    // The cell size that holds content of that size with the margins.
    SIZE GetCellSize(SIZE content) const { return GetCellSize(*settings_, content); }
    static SIZE GetCellSize(const IZCellLayoutSettingsItf& settings, SIZE content);
    // The text's width and the ascent of the font selected into dc.
    static SIZE MeasureText(HDC dc, const std::wstring& text);

    std::uint32_t GetIndicatorFlags() const { return indicators_; }
    void SetIndicatorFlags(std::uint32_t flags) { indicators_ = flags; }
    std::uint32_t GetFrameFlags() const { return frame_; }
    void SetFrameFlags(std::uint32_t flags) { frame_ = flags; }
    int GetMarketPosition() const { return position_; }
    void SetMarketPosition(int position) { position_ = position; }
    bool IsActive() const { return active_; }
    bool IsHovered() const { return hover_; }
    bool GetKindFlag() const { return kindFlag_; }
    bool HasMarketUpMark() const { return upMark_; }
    bool HasMarketDownMark() const { return downMark_; }
    bool HasMarketLineMark() const { return lineMark_; }
    int GetMarker() const { return marker_; }
    const IZCellLayoutSettingsItf& GetLayoutSettings() const { return *settings_; }

protected:
    // The common paint on a background of that colour index: with ownBrush a solid brush made and
    // deleted for this paint, else the ladder's cached brush.
    void PaintBase(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge,
                   EColorIndexes background, bool ownBrush);
    // The common paint of the depth, bar and average-price cells: on the best-ask and best-bid rows in
    // their depth colours, with a brush of its own; an empty cell takes the plain common paint.
    void PaintDepthBase(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge,
                        bool empty);
    // The right grid line's colour: the best-price frame's where the frame runs down this cell.
    EColorIndexes GetRightEdgeColorIndex() const { return (frame_ & kFrameRight) ? eBestBidAskGridLine : eGridLine; }
    static bool HasArea(const RECT& rect) { return rect.right > rect.left && rect.bottom > rect.top; }
    // 12 with the small-font settings, else 16.
    int GetIconSize() const { return settings_->IsSmallFont() ? 12 : 16; }
    bool HasMark() const { return upMark_ || downMark_ || lineMark_; }
    void SetKindFlag(bool on) { kindFlag_ = on; }
    void SetHoverFlag(bool on) { hover_ = on; }

private:
    std::uint32_t indicators_ = 0;
    std::uint32_t frame_ = 0;
    const IZCellLayoutSettingsItf* settings_;
    bool enabled_;
    bool active_ = false;
    bool hover_ = false;
    int position_ = kInMarket;
    bool kindFlag_ = false;
    bool upMark_ = false;
    bool downMark_ = false;
    bool lineMark_ = false;
    int marker_ = kNoMarker;
};
