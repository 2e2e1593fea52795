/*
 * Builds the popup for the studies of one cell and carries the picked entry back to the study
 * processor. ShowContextMenu collects the cell's studies, keeps the list in studyMenu_ and tracks
 * the menu with a receiver window as its owner. The picked id returns through that receiver to
 * OnStudyMenuCommand, and Run finds it in the kept list. Collect fixes both the ids and the
 * position of each entry, and AppendEntries reads entries by position, so these two must change
 * together.
 */
#include "grid/ZGridStudiesMenu.h"

#include <map>

#include "grid/CCellRow.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "grid/GridTexts.h"
#include "grid/ZGrid.h"
#include "ordermodel/SupportUtilities.h"
#include "platform/window/menus.h"
#include "platform/window/mouse.h"
#include "tools/CMenuCmdReceiver.h"
#include "tools/TitledMenu.h"

namespace StudiesMenu {

StudyMenuList Collect(const StudyValues& marks, const CStudyValueBoxProcessor& processor)
{
    // Keying by id drops repeated studies and sets the order. try_emplace keeps the first mark of
    // a study, so that mark supplies the name and instance number. The values point into marks,
    // which must stay unchanged while the map is in use.
    std::map<GUID, const StudyValue*, GuidLessOrder> studies;
    for (const StudyValue& mark : marks)
        studies.try_emplace(mark.studyId, &mark);
    StudyMenuList list;
    unsigned next = kFirstId;
    for (const auto& [id, mark] : studies) {
        const std::wstring name = GetStudyShownName(mark->studyName, mark->instanceNumber);
        const int mode = processor.GetValueBoxMode(id);
        std::vector<StudyMenuCommand>& commands = list.emplace_back();
        // Pushing in kind order makes an entry's index equal its kind. The second study gets ids
        // 1030 to 1034, its value-box mode 2 being 1025 + 5 + 4 = 1034.
        for (int kind = StudyMenuCommand::kCommand1; kind <= StudyMenuCommand::kValueBoxMode2; ++kind)
            commands.push_back(StudyMenuCommand{id, name, mode, next++, kind});
    }
    return list;
}

bool AppendEntries(HMENU menu, const StudyMenuList& list, const CStudyValueBoxProcessor* processor)
{
    if (list.empty() || !processor)
        return false;
    for (const std::vector<StudyMenuCommand>& commands : list) {
        // Any of the five entries would do for the name and mode, since Collect copies the same
        // ones into each.
        const StudyMenuCommand& study = commands.front();
        AppendMenuW(menu, MF_STRING, commands[StudyMenuCommand::kCommand1].commandId,
                    GridTexts::FormatWithArgument(GridTexts::StudyCommandFormat(), study.studyName).c_str());
        AppendMenuW(menu, MF_STRING, commands[StudyMenuCommand::kCommand2].commandId,
                    GridTexts::FormatWithArgument(GridTexts::StudyCommand2Format(), study.studyName).c_str());
        const HMENU modes = CreatePopupMenu();
        for (int mode = 0; mode < 3; ++mode) {
            const StudyMenuCommand& entry = commands[StudyMenuCommand::kValueBoxMode0 + mode];
            const UINT check = mode == study.valueBoxMode ? MF_CHECKED : MF_UNCHECKED;
            AppendMenuW(modes, MF_STRING | check, entry.commandId, GridTexts::ValueBoxModeText(mode).c_str());
        }
        // Once attached, the submenu belongs to the parent menu and goes with it in DestroyMenu,
        // so it is not destroyed separately.
        AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(modes),
                    GridTexts::FormatWithArgument(GridTexts::ValueBoxMenuFormat(), study.studyName).c_str());
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    const std::wstring count = std::to_wstring(processor->GetStudyCount());
    AppendMenuW(menu, MF_STRING, kAllStudiesId,
                GridTexts::FormatWithArgument(GridTexts::AllStudiesCommandFormat(), count).c_str());
    return true;
}

void Run(unsigned id, const StudyMenuList& list, CStudyValueBoxProcessor& processor)
{
    if (id == kAllStudiesId) {
        processor.RunAllStudiesCommand();
        return;
    }
    for (const std::vector<StudyMenuCommand>& commands : list)
        for (const StudyMenuCommand& entry : commands) {
            if (entry.commandId != id)
                continue;
            // The remaining kinds are the modes, shifted by two: kind 4 sets mode 2.
            if (entry.kind == StudyMenuCommand::kCommand1)
                processor.RunStudyCommand(entry.studyId);
            else if (entry.kind == StudyMenuCommand::kCommand2)
                processor.RunStudyCommand2(entry.studyId);
            else
                processor.SetValueBoxMode(entry.studyId, entry.kind - StudyMenuCommand::kValueBoxMode0);
        }
}

}  // namespace StudiesMenu

std::shared_ptr<const StudyMenuList> ZGrid::BuildStudyMenuItems(int column, int row)
{
    // The result is never null, only empty, so ShowContextMenu can dereference it unchecked.
    auto list = std::make_shared<StudyMenuList>();
    if (!studyProcessor_ || row < 0 || row >= rows_.Count())
        return list;
    const auto* cell = dynamic_cast<const CPriceCell*>(rows_.As<CCellRow>(row).GetCellAt(column));
    if (cell && cell->HasStudyMarks())
        *list = StudiesMenu::Collect(cell->GetStudyMarks(), *studyProcessor_);
    return list;
}

void ZGrid::ShowContextMenu(int column, int row)
{
    // The receiver is made on first use and kept only once its window exists; after a failed
    // creation the next call tries again.
    if (!menuReceiver_) {
        auto receiver = std::make_unique<CMenuCmdReceiver>([this](unsigned id) { OnStudyMenuCommand(id); });
        if (!m_hWnd || !receiver->CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, m_hWnd, nullptr))
            return;
        menuReceiver_ = std::move(receiver);
    }
    // Stored in a member because the choice arrives as a command message to the receiver, not as
    // the result of TrackPopupMenu, so the list has to outlive this call.
    studyMenu_ = BuildStudyMenuItems(column, row);
    const HMENU menu = CreatePopupMenu();
    {
        // The inner scope ends the TitledMenu before the menu it was given is destroyed.
        TitledMenu titled(menu);
        InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 0, GridTexts::StudiesMenuTitle().c_str());
        if (StudiesMenu::AppendEntries(menu, *studyMenu_, studyProcessor_)) {
            POINT cursor{};
            GetCursorPos(&cursor);
            titled.PrepareItems(cursor, FALSE);
            TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, cursor.x, cursor.y, 0, menuReceiver_->m_hWnd, nullptr);
        }
    }
    DestroyMenu(menu);
}

void ZGrid::OnStudyMenuCommand(unsigned id)
{
    // The list stays alive for the command even when a host call shows the next menu meanwhile.
    const std::shared_ptr<const StudyMenuList> list = studyMenu_;
    if (!studyProcessor_ || !list)
        return;
    // The command arrives through the receiver's window procedure: a failed grid call in the repaint it
    // causes ends here.
    try {
        StudiesMenu::Run(id, *list, *studyProcessor_);
    } catch (const _com_error&) {
    }
}
