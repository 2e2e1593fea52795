// The study value box: a text balloon over the price column listing the exact study values of a row,
// one line per value (its label, "#" and the instance number when it has one, "=" and the value as the
// hub's formatter writes it) with a line of its descriptions when it has any.
#pragma once

#include <memory>
#include <string>

#include "grid/StudyValue.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"

class IZCellGrid;
class TextBalloonW;

class IStudyValueBoxBalloon {
public:
    virtual ~IStudyValueBoxBalloon() = default;
    virtual bool IsShown() const = 0;
    // Shows the box of the values at once, its pointer at the point (screen coordinates).
    virtual void Show(POINT point, const StudyValues& values) = 0;
    virtual void Hide() = 0;
    // New values for the shown box, measured and placed again at once.
    virtual void SetValues(const StudyValues& values) = 0;
};

class CStudyValueBoxBalloon : public IStudyValueBoxBalloon {
public:
    // The balloon belongs to the owner window (the grid control's); the ladder's hub formats the values.
    CStudyValueBoxBalloon(HWND owner, const IZCellGrid& formatterSource);
    ~CStudyValueBoxBalloon() override;
    CStudyValueBoxBalloon(const CStudyValueBoxBalloon&) = delete;
    CStudyValueBoxBalloon& operator=(const CStudyValueBoxBalloon&) = delete;

    bool IsShown() const override;
    void Show(POINT point, const StudyValues& values) override;
    void Hide() override;
    void SetValues(const StudyValues& values) override;

    // The box's text; the labels and descriptions are shown as they come. Without the hub's formatter
    // the value after "=" is left out.
    std::wstring FormatText(const StudyValues& values) const;
    // The balloon's text as shown.
    const std::wstring& GetText() const;

private:
    HWND owner_;
    std::unique_ptr<TextBalloonW> balloon_;
    const IZCellGrid& formatterSource_;
};
