// One value of one host study: a price level the ladder marks in the price cell of its row and lists in
// the study value box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ordermodel/OMTypes.h"
#include "platform/core/colorref.h"
#include "platform/core/guid.h"

struct StudyValue {
    GUID studyId{};
    // Tells studies of one kind apart; shown as "#" and the number when not 0.
    std::int32_t instanceNumber = 0;
    std::wstring description1;
    std::wstring description2;
    std::wstring studyName;
    // The first text of the value's line in the box.
    std::wstring label;
    // The study's value, unrounded.
    double price = OM_NO_PRICE;
    // The fill of the study mark.
    COLORREF colour = 0;
};

using StudyValues = std::vector<StudyValue>;

// The name a study goes by in the studies menu: its name, then "#" and its instance number unless 0.
inline std::wstring GetStudyShownName(const std::wstring& name, std::int32_t instanceNumber)
{
    return instanceNumber == 0 ? name : name + L"#" + std::to_wstring(instanceNumber);
}
