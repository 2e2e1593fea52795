// ZTabControlRow: the row at the top of the trading view: the instrument tab strip on the left and, at
// the right end, the day's change above either the total volume or the option's underlying price. It
// owns the four controls, places them (the wider field gives way first when space is short, then both),
// and as the one hub listener of the four hands the events on, laying itself out again when a field's
// width changes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "module/hub/IZMessenger.h"
#include "popups/CChangeForDay.h"
#include "popups/CTotalVolumeField.h"
#include "popups/CUnderlyingPriceField.h"
#include "popups/ZUpperTab.h"
#include "shell/faces/IZTabControlRow.h"

class ZTabControlRow : public IZTabControlRow, public IZMessenger {
public:
    // The fields' DrawText flags: right-aligned, bottom-aligned, one line.
    static constexpr UINT kFieldFormat = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE;
    static constexpr UINT kFieldId = 0xFFFF;
    // The fields' font: 65 percent of the row's, at least 8 points.
    static constexpr FontScale kFieldScale{65, 8, -1};

    ZTabControlRow();
    ~ZTabControlRow() override;

    // IZTabControlRow
    IZMessenger* GetMessenger() override { return this; }
    void Init(IZMessageSender* sender, IZDataProvider* data, IZUpperTabOperations* operations,
              IZShellSettings* settings, bool subscribe) override;
    void SetDataProvider(IZDataProvider* data) override;
    void SetChangeForDayFormatter(ZFormatter* formatter) override { change_.SetFormatter(formatter); }
    // The strip's active tab takes the symbol; the row lays out again.
    void SetActiveSymbol(const std::wstring& symbol) override;
    // Which field takes the lower place; the underlying price refreshes when chosen.
    void ShowUnderlyingPrice(bool show) override;
    void EnableTotalVolumeField(bool enable) override { volume_.Enable(enable); }
    void SetTabStyle(bool gradient) override { strip_.SetStyle(ZTabCtrl::MakeStyle(gradient)); }
    void SetMenuCommand(std::unique_ptr<ZCommand> command) override { strip_.SetCommand(std::move(command)); }
    void SetTabsSettings(const ZTabsSettings& tabs) override { strip_.SetTabsSettings(tabs); }
    void GetTabsSettings(ZTabsSettings& tabs) override { strip_.GetTabsSettings(tabs); }
    void SetQuantityModified(bool modified) override { strip_.SetQuantityModified(modified); }
    bool IsQuantityModified() override { return strip_.IsQuantityModified(); }

    // IZControl
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override;
    void Move(const RECT& rect) override;
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void SetColors(const ZPanelColors& colors) override;
    void Show(bool show) override;
    void Invalidate() override;
    void SetQuantity(int quantity) override { strip_.SetQuantity(quantity); }

    // IZMessenger
    void OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                           bool enabled) override;
    void OnSymbolInfo(const ZSymbolInfo& info) override;
    void OnAccountChanged(int accountId) override;
    void OnResolutionFailed() override { strip_.OnResolutionFailed(); }
    void OnReferenceSymbolInfo(const ZSymbolInfo& info) override;
    void OnChangeForDay(double change) override;
    void OnDomData(const ZDOMDataEx& depth) override;
    void OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal) override;
    void OnOptionProvidersChanged(int flags) override;

    // Hides the lower field that is not in use.
    void HideOtherLowerField();
    // The layout again in the last rectangle.
    void RecalcLayout();

    ZUpperTab& GetStrip() { return strip_; }
    CChangeForDay& GetChangeField() { return change_; }
    CTotalVolumeField& GetVolumeField() { return volume_; }
    CUnderlyingPriceField& GetUnderlyingField() { return underlying_; }
    bool IsUnderlyingShown() const { return underlyingShown_; }

private:
    // The field at the lower place.
    ZStatic& SecondField();
    // The field's preferred width in the strip's font. The volume field's is measured again only when
    // its text or its being enabled changed: depth events mostly leave the day's total as it was, and
    // each measurement creates a font.
    int WidthOf(ZStatic& field);
    // Runs the change and lays out when the field's width changed (grew only, with growOnly).
    template <typename Change>
    void WithWidthCheck(ZStatic& field, bool growOnly, Change change);

    ZUpperTab strip_;
    CChangeForDay change_{kFieldFormat};
    CTotalVolumeField volume_{kFieldFormat};
    CUnderlyingPriceField underlying_{kFieldFormat};
    bool underlyingShown_ = false;
    // Whether the row is shown (IZControl::Show): the layout shows a field only while it is.
    bool shown_ = true;
    RECT rect_{0, 0, 0, 0};
    LOGFONTW font_{};
    bool hasFont_ = false;
    // The volume field's last measured width and what it was measured on; a new font or window drops it.
    struct MeasuredWidth {
        std::wstring text;
        bool enabled = false;
        int width = 0;
    };
    std::optional<MeasuredWidth> volumeWidth_;
};
