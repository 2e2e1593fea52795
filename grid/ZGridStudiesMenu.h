// The studies menu of a price cell with study marks: for each distinct study of the cell its two host
// commands and a submenu of the three value-box modes, then the command for all studies. The ladder
// keeps the last list it built; a menu command is looked up by id in that list.
#pragma once

#include <string>
#include <vector>

#include "grid/StudyValue.h"
#include "platform/core/guid.h"
#include "platform/core/handles.h"

// Module-local, as the study processor it runs.
#pragma GCC visibility push(hidden)

class CStudyValueBoxProcessor;

// One entry of a study in the menu.
struct StudyMenuCommand {
    // What the entry does: the study's first and second command, value-box mode 0, 1 or 2.
    enum Kind { kCommand1 = 0, kCommand2 = 1, kValueBoxMode0 = 2, kValueBoxMode1 = 3, kValueBoxMode2 = 4 };

    GUID studyId{};
    std::wstring studyName;
    int valueBoxMode = 0;
    unsigned commandId = 0;
    int kind = kCommand1;
};

// For each study, in the order of their ids, its five entries, kinds 0 to 4.
using StudyMenuList = std::vector<std::vector<StudyMenuCommand>>;

namespace StudiesMenu {

// The ids of the studies' entries: the study at position k owns kFirstId + 5k + kind.
constexpr unsigned kFirstId = 1025;
constexpr unsigned kEntriesPerStudy = 5;
// The command for all studies.
constexpr unsigned kAllStudiesId = 35544;

// The list of the distinct studies among the marks, each with its shown name and the value-box mode the
// processor reads for it.
StudyMenuList Collect(const StudyValues& marks, const CStudyValueBoxProcessor& processor);

// Appends the studies' entries and the all-studies command to the menu; false, with nothing appended,
// when the list is empty or there is no processor.
bool AppendEntries(HMENU menu, const StudyMenuList& list, const CStudyValueBoxProcessor* processor);

// Runs the command of the id: the all-studies command, or each entry of the list with that id.
void Run(unsigned id, const StudyMenuList& list, CStudyValueBoxProcessor& processor);

}  // namespace StudiesMenu

#pragma GCC visibility pop
